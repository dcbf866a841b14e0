#pragma once

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"

namespace game {

/// The behaviour on the root of every bike: turns the player's input into
/// forces and torques on the jointed bike, probes the ground under the rear
/// wheel, drives the engine pitch and the dirt spray, and turns a crash into a
/// ragdoll, a lost try and, later, a respawn.
class Motorcycle_Controller : public engine::Behaviour {
public:
    // Button flags, one set for the program; set by the riding buttons, cleared by the level controller.
    static inline bool isForward = false;
    static inline bool isBrake = false;
    static inline bool isWheelUp = false;
    static inline bool isWheelDown = false;
    /// The rider has hit something; cleared when a controller is created.
    static inline bool crash = false;
    /// The crash has been turned into a ragdoll.
    static inline bool crashed = false;
    /// Whether polled input and physics-step forces are applied.
    static inline bool isControllable = true;
    /// A crash was processed while the level was not complete. Never cleared while the program runs.
    static inline bool isCrashed = false;

    /// Phone mode: tilt scales the lean torques and the keyboard is not read.
    bool forMobile = false;
    /// Flat mode: the 2D follow camera, and a crash leaves the constraints alone.
    bool is2D = false;
    /// In phone mode, lean from device tilt.
    bool usingAccelerometer = false;

    engine::Ref<engine::RigidBody> body, frontFork, rearFork, frontWheel, rearWheel;
    /// Throttle: the rear wheel gets an angular impulse of speed × dt; also the
    /// wheels' top spin (radians per second) and the engine-pitch divisor.
    float speed = 120.0f;
    /// Lean-torque factor on the ground and for the lean buttons.
    float groundedWeightFactor = 20.0f;
    /// Lean-torque factor in the air, and for the balancing torques of the lean buttons.
    float inAirRotationSpeed = 10.0f;
    /// Scale of the wheelie lift force.
    float wheelieStrength = 15.0f;
    engine::Ref<engine::HingeJoint> leftHand, rightHand, leftFoot, rightFoot;
    engine::Ref<engine::ConfigurableJoint> hips;
    engine::Vec3 leanBackwardTargetPosition{0.0f};
    engine::Vec3 leanForwardTargetPosition{0.0f};
    /// Rate at which the hips target approaches a lean target, per second.
    float leanSpeed = 2.0f;
    engine::Ref<engine::ParticleSystem> dirt;
    /// Linear drag, per second, on every body of the bike and rider while a brake is held on the
    /// ground. The locked rear wheel alone cannot stop a bike harder than about 0.7 g before the
    /// rear lifts; 0 leaves only the locked wheel.
    float brake_drag = 0.0f;
    /// What a crash leaves of the bike's constraints (unless `is2D`); the default frees them all.
    engine::RigidBodyConstraints wreck_constraints = engine::RigidBodyConstraints::none;

    // Run-time state.
    bool onGround = false;
    bool inAir = false;
    engine::Ref<engine::AudioSource> audioSource;
    float pitch = 0.0f;
    bool accelerate = false, brake = false, left = false, right = false, leftORright = false;

    // The riding buttons, pressed and released.
    void Forward() { isForward = true; }
    void ForwardStop() { isForward = false; }
    void Brake() { isBrake = true; }
    void NotBrake() { isBrake = false; }
    void WheelUp() { isWheelUp = true; }
    void NotWheelUp() { isWheelUp = false; }
    void WheelDown() { isWheelDown = true; }
    void NotWheelDown() { isWheelDown = false; }

    /// Moves the bike's root by (1 or 2, 1, 0) at once, keeping its velocities.
    void Jump();
    /// Books a crash against the player's tries.
    void checkDead();
    /// The crash sounds belong to the rider's trigger; this one is silent.
    void CrackSound() {}

    void on_start() override;
    void on_frame_step() override;
    void on_physics_step() override;

    /// The start values of the shared flags, as a new run of the program has them.
    static void reset_statics();

private:
    void throttle_and_pitch(float dt);
    void lean_buttons(float dt);
    void poll_input();
    void process_crash();
    void respawn_when_asked();
    void handle_dirt();
    void probe_ground();
    void set_rear_wheel_frozen(bool frozen);
    void lerp_hips_towards(const engine::Vec3& target, float dt);
    void apply_wheelie_force(const engine::Vec3& at);
    void point_camera_at(const engine::ObjectRef& target);
    float tilt_factor() const;
    float tilt_x() const;
    /// The tilt in the wheelie force: the device's, or where there is none the lean axis stands in.
    float wheelie_tilt() const;
    /// Throttle held from any source: the on-screen button, or keys and gamepad while controllable.
    bool throttle_held() const { return isForward || (isControllable && accelerate); }
    void brake_on_the_ground(float dt);
};

}  // namespace game
