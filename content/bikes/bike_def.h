#pragma once

#include <string>

#include "engine/core/math.h"

namespace content {

/// One wheel: a cylinder about z.
struct WheelDef {
    float radius = 0.34f;   // metres; under the 0.4 m ground probe, so a grounded wheel is seen
    float width = 0.18f;    // metres
    float mass = 9.0f;      // kilograms
    float friction = 1.2f;  // rubber on dirt
};

/// Everything that makes one bike: sizes, masses, joints, the rider's lean
/// targets and the controller's settings. Positions are in the bike root's
/// frame: x forwards, y up, the ground at y = 0.
struct BikeDef {
    std::string name;
    engine::Vec4 paint{0.8f, 0.1f, 0.1f, 1.0f};

    // Chassis (tagged "Body"): a box, with the engine sound on it.
    engine::Vec3 chassis_size{1.3f, 0.34f, 0.32f};
    engine::Vec3 chassis_centre{0.0f, 0.80f, 0.0f};
    float chassis_mass = 50.0f;
    // How fast the chassis, the forks and the rider may turn, radians per second: this, not the
    // lean torque, sets how quickly the bike turns over in the air. 7 is every body's default; the
    // wheels' own limit is the controller's `speed`.
    float spin_limit = 7.0f;

    WheelDef front_wheel;
    WheelDef rear_wheel;
    float wheel_base = 1.42f;  // metres between the wheel centres
    float fork_mass = 5.0f;
    // Suspension travel each way along the fork, metres, and its spring and damper.
    float suspension_travel = 0.07f;
    float suspension_spring = 15000.0f;  // N/m: about 4 cm of sag under half the bike and rider
    float suspension_damper = 1200.0f;   // N·s/m: a little under critical for that share, so it settles in a bounce

    // The rider: total mass spread over the ragdoll's parts in fixed shares.
    float rider_mass = 60.0f;
    // Hips spring towards the lean targets, N/m, and how far they may move each way, metres.
    float hips_spring = 12000.0f;
    float hips_damper = 700.0f;
    float hips_travel = 0.28f;
    engine::Vec3 lean_backward_target{-0.22f, -0.04f, 0.0f};
    engine::Vec3 lean_forward_target{0.24f, -0.06f, 0.0f};

    // Controller settings.
    float speed = 120.0f;
    float grounded_weight_factor = 250.0f;
    float in_air_rotation_speed = 250.0f;
    float wheelie_strength = 200.0f;
    float lean_speed = 2.0f;
    float brake_drag = 4.0f;
};

/// The three bikes of the garage, index 0 to 2.
const BikeDef& bike_def(int index);

}  // namespace content
