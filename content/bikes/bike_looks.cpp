/*
 * Works out where a bike's parts sit and draws them from simple meshes, without any physics.
 * bike_layout is the shared source of positions: build_bike calls it with a small gap under the
 * tyres and build_bike_model with none. bike_looks makes the materials, and the calls that add
 * looks hang meshes on whatever object they are given, in its own frame, so they serve physics
 * bodies and plain objects alike.
 */
#include "content/bikes/bike_looks.h"

#include "content/bikes/part_builder.h"
#include "engine/core/engine.h"
#include "engine/render/procedural_mesh.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

// Front fork rake from the vertical, degrees: the forks lean back towards the rider.
constexpr float fork_rake = 24.0f;
// Also places the front fork: half of this is the distance from the wheel centre to the fork's
// centre.
constexpr float fork_length = 0.62f;
// Spokes per wheel: enough to read as a wire wheel side-on, few enough to stay cheap.
constexpr int spoke_count = 10;

/// A drawn tube from `from` to `to` in the object's frame.
void add_tube(engine::Object& object, const Vec3& from, const Vec3& to, float thickness,
              const engine::MaterialHandle& material) {
    // The box is built with its length on y and then turned to point from one end to the other, so
    // the two ends must differ for it to have a direction.
    const float length = glm::length(to - from);
    add_look(object, engine::box_mesh(Vec3(thickness, length, thickness)), material, (from + to) * 0.5f,
             along(from, to));
}

}  // namespace

BikeLayout bike_layout(const BikeDef& def, float clearance) {
    BikeLayout layout;
    layout.chassis = def.chassis_centre + Vec3(0.0f, clearance, 0.0f);
    // The wheels sit half the wheel base either side of x = 0, a radius plus the clearance up:
    // 1.42, 0.34 and 0.03 give x = -0.71 and 0.71, y = 0.37.
    layout.rear_wheel = Vec3(-def.wheel_base * 0.5f, def.rear_wheel.radius + clearance, 0.0f);
    layout.front_wheel = Vec3(def.wheel_base * 0.5f, def.front_wheel.radius + clearance, 0.0f);
    layout.front_fork_rotation = glm::angleAxis(glm::radians(fork_rake), Vec3(0, 0, 1));
    // Starts at the wheel centre and goes half a fork length up the tilted axis, so the fork's
    // lower end lands on the axle. At 24 degrees that is 0.126 m back and 0.283 m up.
    layout.front_fork = layout.front_wheel + layout.front_fork_rotation * Vec3(0.0f, fork_length * 0.5f, 0.0f);
    layout.front_fork_size = Vec3(0.07f, fork_length, 0.1f);
    const Vec3 pivot(-0.1f, def.chassis_centre.y - 0.25f, 0.0f);
    // Midway between the axle and the pivot near the chassis. With no clearance, (-0.71, 0.34) and
    // (-0.1, 0.55) give (-0.405, 0.445).
    layout.rear_fork = (layout.rear_wheel + pivot) * 0.5f;
    layout.rear_fork_rotation = along(layout.rear_wheel, pivot);
    // The length is fixed and does not follow the wheel base: the default span is about 0.645 m,
    // so the arm stops about 0.07 m short of each end.
    layout.rear_fork_size = Vec3(0.08f, 0.5f, 0.12f);
    return layout;
}

// The values fill BikeLooks by position, so their order must follow its fields. The paint alone
// comes from the def; the other colours are the same on every bike.
BikeLooks bike_looks(const BikeDef& def) {
    return {engine::make_material(def.paint),
            engine::make_material(Vec4(0.06f, 0.06f, 0.07f, 1.0f)),
            engine::make_material(Vec4(0.62f, 0.64f, 0.68f, 1.0f)),
            engine::make_material(Vec4(0.12f, 0.10f, 0.09f, 1.0f)),
            engine::make_material(Vec4(0.1f, 0.1f, 0.12f, 1.0f)),
            engine::make_material(Vec4(0.85f, 0.86f, 0.9f, 1.0f))};
}

// Sizes and offsets are fixed numbers in the chassis frame and do not scale with chassis_size, so
// a def with another box needs these checked by eye.
void add_chassis_looks(engine::Object& chassis, const BikeLooks& looks) {
    add_look(chassis, engine::box_mesh(Vec3(0.42f, 0.3f, 0.26f)), looks.frame, Vec3(0.0f, -0.06f, 0.0f));
    add_look(chassis, engine::cylinder_mesh(0.09f, 0.3f, 12), looks.metal, Vec3(0.05f, -0.12f, 0.0f),
             glm::angleAxis(engine::pi / 2.0f, Vec3(1, 0, 0)));
    for (const float side : {-0.1f, 0.1f}) {
        add_tube(chassis, Vec3(0.5f, 0.2f, side), Vec3(-0.2f, -0.16f, side), 0.05f, looks.frame);
        add_tube(chassis, Vec3(0.5f, 0.2f, side), Vec3(-0.3f, 0.12f, side), 0.045f, looks.frame);
    }
    add_look(chassis, engine::box_mesh(Vec3(0.5f, 0.22f, 0.34f)), looks.paint, Vec3(0.2f, 0.2f, 0.0f));
    add_look(chassis, engine::sphere_mesh(0.17f, 16, 10), looks.paint, Vec3(0.42f, 0.2f, 0.0f));
    add_look(chassis, engine::box_mesh(Vec3(0.6f, 0.1f, 0.26f)), looks.paint, Vec3(-0.45f, 0.19f, 0.0f),
             glm::angleAxis(glm::radians(8.0f), Vec3(0, 0, 1)));
    add_look(chassis, engine::box_mesh(Vec3(0.58f, 0.08f, 0.28f)), looks.seat, Vec3(-0.25f, 0.3f, 0.0f));
    // The second pipe starts at the exact point where the first ends, so they join without a gap;
    // move both points together. They lie at negative z, the side the kerbs mark as facing the
    // camera.
    add_tube(chassis, Vec3(0.12f, -0.18f, -0.16f), Vec3(-0.35f, -0.12f, -0.16f), 0.06f, looks.chrome);
    add_tube(chassis, Vec3(-0.35f, -0.12f, -0.16f), Vec3(-0.75f, 0.08f, -0.16f), 0.08f, looks.chrome);
}

void add_wheel_looks(engine::Object& wheel, const WheelDef& def, const BikeLooks& looks) {
    constexpr float tyre_tube = 0.075f, rim_tube = 0.018f;
    // The tyre's tube is 0.15 m thick, so a 0.34 m wheel gets a 0.19 m rim at the tyre's inner
    // edge. A radius of 0.15 m or less would leave no rim.
    const float rim_radius = def.radius - 2.0f * tyre_tube;
    add_look(wheel, engine::torus_mesh(def.radius - tyre_tube, tyre_tube, 32, 10), looks.tyre);
    add_look(wheel, engine::torus_mesh(rim_radius, rim_tube, 32, 6), looks.chrome);
    const engine::MeshHandle spoke = engine::box_mesh(Vec3(0.012f, rim_radius * 2.0f, 0.012f));
    // Each box spans the full rim diameter and so reads as two spokes: five boxes, 36 degrees
    // apart, make ten. An odd spoke_count would lose one to the integer division.
    for (int i = 0; i < spoke_count / 2; ++i) {
        const float angle = engine::pi * static_cast<float>(i) / static_cast<float>(spoke_count / 2);
        add_look(wheel, spoke, looks.metal, Vec3(0.0f), glm::angleAxis(angle, Vec3(0, 0, 1)));
    }
    add_look(wheel, engine::cylinder_mesh(def.radius * 0.16f, def.width * 0.8f), looks.metal, Vec3(0.0f),
             glm::angleAxis(engine::pi / 2.0f, Vec3(1, 0, 0)));
}

void add_fork_looks(engine::Object& fork, const Vec3& size, const BikeLooks& looks) {
    add_look(fork, engine::box_mesh(size), looks.metal);
}

// A display copy under the given parent, with no bodies, joints, sounds, controller or rider. With
// zero clearance the tyres touch y = 0 of the parent's frame.
engine::Object& build_bike_model(engine::Engine& engine, const BikeDef& def, engine::Object& parent) {
    const BikeLayout layout = bike_layout(def, 0.0f);
    const BikeLooks looks = bike_looks(def);
    engine::Object& model = engine.world().create(def.name, &parent);
    // Places a piece at its layout pose first; the looks added to it then need only their offsets
    // within the piece.
    const auto part = [&](const char* name, const Vec3& at, const engine::Quat& rotation) -> engine::Object& {
        engine::Object& piece = engine.world().create(name, &model);
        piece.transform().set_local_position(at);
        piece.transform().set_local_rotation(rotation);
        return piece;
    };
    add_chassis_looks(part("Chassis", layout.chassis, {}), looks);
    add_fork_looks(part("FrontFork", layout.front_fork, layout.front_fork_rotation), layout.front_fork_size, looks);
    add_fork_looks(part("RearFork", layout.rear_fork, layout.rear_fork_rotation), layout.rear_fork_size, looks);
    add_wheel_looks(part("FrontWheel", layout.front_wheel, {}), def.front_wheel, looks);
    add_wheel_looks(part("RearWheel", layout.rear_wheel, {}), def.rear_wheel, looks);
    return model;
}

}  // namespace content
