#include "content/bikes/bike_builder.h"

#include <stdexcept>
#include <string>

#include "content/bikes/part_builder.h"
#include "content/bikes/rider_builder.h"
#include "content/bikes/trap_contacts.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/motorcycle_controller.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

// An intact bike stays in the side-on plane: no sideways drift, no roll or yaw.
constexpr auto planar = engine::RigidBodyConstraints::freeze_position_z |
                        engine::RigidBodyConstraints::freeze_rotation_x |
                        engine::RigidBodyConstraints::freeze_rotation_y;
// Gap under the tyres at spawn, metres, so a new bike settles instead of starting inside the ground.
constexpr float spawn_clearance = 0.03f;
// Front fork rake from the vertical, degrees: the forks lean back towards the rider.
constexpr float fork_rake = 24.0f;

struct Looks {
    engine::MaterialHandle paint = engine::make_material(Vec4(0.8f));
    engine::MaterialHandle tyre = engine::make_material(Vec4(0.06f, 0.06f, 0.07f, 1.0f));
    engine::MaterialHandle metal = engine::make_material(Vec4(0.62f, 0.64f, 0.68f, 1.0f));
    engine::MaterialHandle seat = engine::make_material(Vec4(0.12f, 0.10f, 0.09f, 1.0f));
    engine::MaterialHandle frame = engine::make_material(Vec4(0.1f, 0.1f, 0.12f, 1.0f));
    engine::MaterialHandle chrome = engine::make_material(Vec4(0.85f, 0.86f, 0.9f, 1.0f));
};

// Spokes per wheel: enough to read as a wire wheel side-on, few enough to stay cheap.
constexpr int spoke_count = 10;

/// A drawn tube from `from` to `to` in the object's frame.
void add_tube(engine::Object& object, const Vec3& from, const Vec3& to, float thickness,
              const engine::MaterialHandle& material) {
    const float length = glm::length(to - from);
    add_look(object, engine::box_mesh(Vec3(thickness, length, thickness)), material, (from + to) * 0.5f,
             along(from, to));
}

engine::RigidBody& add_wheel(engine::Engine& engine, engine::Object& root, const char* name, const char* tag,
                             const Vec3& centre, const WheelDef& wheel, int layer, const Looks& looks) {
    engine::RigidBody& body = add_part(engine, root, {name, centre, {}, wheel.mass, layer});
    body.object().set_tag(tag);
    // A sphere rolls smoothly over every seam; side-on, its width never shows.
    auto& collider = body.object().add_component<engine::SphereCollider>();
    collider.set_radius(wheel.radius);
    collider.set_friction(wheel.friction);
    // A knobbly-looking fat tyre, a chrome rim inside it, spokes and a hub.
    constexpr float tyre_tube = 0.075f, rim_tube = 0.018f;
    const float rim_radius = wheel.radius - 2.0f * tyre_tube;
    add_look(body.object(), engine::torus_mesh(wheel.radius - tyre_tube, tyre_tube, 32, 10), looks.tyre);
    add_look(body.object(), engine::torus_mesh(rim_radius, rim_tube, 32, 6), looks.chrome);
    const engine::MeshHandle spoke = engine::box_mesh(Vec3(0.012f, rim_radius * 2.0f, 0.012f));
    for (int i = 0; i < spoke_count / 2; ++i) {
        const float angle = engine::pi * static_cast<float>(i) / static_cast<float>(spoke_count / 2);
        add_look(body.object(), spoke, looks.metal, Vec3(0.0f), glm::angleAxis(angle, Vec3(0, 0, 1)));
    }
    add_look(body.object(), engine::cylinder_mesh(wheel.radius * 0.16f, wheel.width * 0.8f), looks.metal, Vec3(0.0f),
             glm::angleAxis(engine::pi / 2.0f, Vec3(1, 0, 0)));
    body.set_constraints(planar);
    return body;
}

/// A fork or swing arm held to the chassis, sliding along its own y axis on a spring.
engine::RigidBody& add_fork(engine::Engine& engine, engine::Object& root, const char* name, const Vec3& centre,
                            const engine::Quat& rotation, const Vec3& size, const BikeDef& def, int layer,
                            engine::RigidBody& chassis, const Looks& looks) {
    engine::RigidBody& fork = add_part(engine, root, {name, centre, rotation, def.fork_mass, layer});
    auto& collider = fork.object().add_component<engine::BoxCollider>();
    collider.set_size(size);
    add_look(fork.object(), engine::box_mesh(size), looks.metal);
    auto& spring = fork.object().add_component<engine::ConfigurableJoint>();
    spring.set_connected_body(&chassis);
    for (engine::Axis axis : {engine::Axis::x, engine::Axis::y, engine::Axis::z}) {
        spring.set_linear_motion(axis, engine::JointMotion::locked);
        spring.set_angular_motion(axis, engine::JointMotion::locked);
    }
    spring.set_linear_motion(engine::Axis::y, engine::JointMotion::limited);
    spring.set_linear_limit(def.suspension_travel);
    spring.set_drive(engine::Axis::y, {def.suspension_spring, def.suspension_damper});
    fork.set_constraints(planar);
    return fork;
}

void add_hinge(engine::RigidBody& wheel, engine::RigidBody& fork) {
    auto& hinge = wheel.object().add_component<engine::HingeJoint>();
    hinge.set_connected_body(&fork);
    hinge.set_axis(Vec3(0, 0, 1));
}

engine::ParticleSystem& add_dirt(engine::Engine& engine, engine::Object& root, const Vec3& at) {
    engine::Object& spray = engine.world().create("Dirt", &root);
    spray.transform().set_local_position(at);
    // Kicked up and back from the rear tyre.
    spray.transform().set_local_rotation(engine::look_rotation(Vec3(-1.0f, 0.7f, 0.0f)));
    engine::ParticleSettings settings;
    settings.play_on_awake = false;
    settings.rate = 45.0f;
    settings.lifetime = {0.35f, 0.8f};
    settings.speed = {2.0f, 4.5f};
    settings.size = {0.07f, 0.16f};
    settings.end_size_factor = 1.8f;
    settings.start_colour = {0.36f, 0.27f, 0.18f, 0.9f};
    settings.end_colour = {0.25f, 0.2f, 0.15f, 0.0f};
    settings.gravity = 1.0f;
    settings.cone_angle = 28.0f;
    settings.additive = false;
    return spray.add_component<engine::ParticleSystem>(settings);
}

}  // namespace

void configure_bike_layers(engine::PhysicsWorld& physics) {
    // The rider's trigger sits on the seat: it must never meet its own bike, crashed or not.
    physics.ignore_layer_collision(physics.layer_from_name("Motorcycle"), physics.layer_from_name("IgnoreTriggerCollider"));
}

engine::Object& build_bike(engine::Engine& engine, const BikeDef& def) {
    engine::PhysicsWorld& physics = engine.require<engine::PhysicsWorld>();
    const int motorcycle = physics.layer_from_name("Motorcycle");
    Looks looks;
    looks.paint = engine::make_material(def.paint);

    engine::Object& root = engine.world().create(def.name);
    auto& controller = root.add_component<game::Motorcycle_Controller>();

    const float lift = def.rear_wheel.radius + spawn_clearance;
    engine::RigidBody& chassis =
        add_part(engine, root, {"Chassis", def.chassis_centre + Vec3(0, spawn_clearance, 0), {}, def.chassis_mass, motorcycle});
    engine::Object& chassis_object = chassis.object();
    chassis_object.set_tag("Body");
    chassis_object.add_component<engine::BoxCollider>().set_size(def.chassis_size);
    // Drawn only: the engine in a tube frame, the tank, the seat on a tail, and the exhaust on
    // the camera's side. The collider above stays the one box.
    add_look(chassis_object, engine::box_mesh(Vec3(0.42f, 0.3f, 0.26f)), looks.frame, Vec3(0.0f, -0.06f, 0.0f));
    add_look(chassis_object, engine::cylinder_mesh(0.09f, 0.3f, 12), looks.metal, Vec3(0.05f, -0.12f, 0.0f),
             glm::angleAxis(engine::pi / 2.0f, Vec3(1, 0, 0)));
    for (const float side : {-0.1f, 0.1f}) {
        add_tube(chassis_object, Vec3(0.5f, 0.2f, side), Vec3(-0.2f, -0.16f, side), 0.05f, looks.frame);
        add_tube(chassis_object, Vec3(0.5f, 0.2f, side), Vec3(-0.3f, 0.12f, side), 0.045f, looks.frame);
    }
    add_look(chassis_object, engine::box_mesh(Vec3(0.5f, 0.22f, 0.34f)), looks.paint, Vec3(0.2f, 0.2f, 0.0f));
    add_look(chassis_object, engine::sphere_mesh(0.17f, 16, 10), looks.paint, Vec3(0.42f, 0.2f, 0.0f));
    add_look(chassis_object, engine::box_mesh(Vec3(0.6f, 0.1f, 0.26f)), looks.paint, Vec3(-0.45f, 0.19f, 0.0f),
             glm::angleAxis(glm::radians(8.0f), Vec3(0, 0, 1)));
    add_look(chassis_object, engine::box_mesh(Vec3(0.58f, 0.08f, 0.28f)), looks.seat, Vec3(-0.25f, 0.3f, 0.0f));
    add_tube(chassis_object, Vec3(0.12f, -0.18f, -0.16f), Vec3(-0.35f, -0.12f, -0.16f), 0.06f, looks.chrome);
    add_tube(chassis_object, Vec3(-0.35f, -0.12f, -0.16f), Vec3(-0.75f, 0.08f, -0.16f), 0.08f, looks.chrome);
    // The part the checkpoints look for: a sensor inside the chassis, part of its shape.
    engine::Object& frame = engine.world().create("Frame", &chassis_object);
    frame.set_tag("Player");
    frame.set_layer(motorcycle);
    frame.add_component<engine::BoxCollider>().set_size(def.chassis_size * 0.9f);
    engine::AudioSourceSettings engine_sound;
    engine_sound.clip = "engine_loop";
    engine_sound.loop = true;
    engine_sound.play_on_start = true;
    engine_sound.volume = 0.55f;
    chassis_object.add_component<engine::AudioSource>(engine_sound);
    chassis.set_constraints(planar);

    const Vec3 rear_centre(-def.wheel_base * 0.5f, lift, 0.0f);
    const Vec3 front_centre(def.wheel_base * 0.5f, def.front_wheel.radius + spawn_clearance, 0.0f);
    const float fork_length = 0.62f;
    const engine::Quat rake = glm::angleAxis(glm::radians(fork_rake), Vec3(0, 0, 1));
    const Vec3 front_fork_centre = front_centre + rake * Vec3(0, fork_length * 0.5f, 0);
    engine::RigidBody& front_fork = add_fork(engine, root, "FrontFork", front_fork_centre, rake,
                                             Vec3(0.07f, fork_length, 0.1f), def, motorcycle, chassis, looks);
    const Vec3 swing_arm_centre = (rear_centre + Vec3(-0.1f, def.chassis_centre.y - 0.25f, 0)) * 0.5f;
    engine::RigidBody& rear_fork =
        add_fork(engine, root, "RearFork", swing_arm_centre, along(rear_centre, Vec3(-0.1f, def.chassis_centre.y - 0.25f, 0)),
                 Vec3(0.08f, 0.5f, 0.12f), def, motorcycle, chassis, looks);
    engine::RigidBody& front_wheel =
        add_wheel(engine, root, "FrontWheel", "FrontWheel", front_centre, def.front_wheel, motorcycle, looks);
    engine::RigidBody& rear_wheel =
        add_wheel(engine, root, "RearWheel", "RearWheel", rear_centre, def.rear_wheel, motorcycle, looks);
    add_hinge(front_wheel, front_fork);
    add_hinge(rear_wheel, rear_fork);
    add_trap_contacts({&chassis_object, &front_wheel.object(), &rear_wheel.object()});

    engine::Object& exhaust = engine.world().create("Exhaust", &root);
    exhaust.transform().set_local_position(Vec3(-0.6f, 0.55f, 0.12f));
    engine::AudioSourceSettings rumble;
    rumble.clip = "engine_loop";
    rumble.loop = true;
    rumble.play_on_start = true;
    rumble.pitch = 0.5f;
    rumble.volume = 0.2f;
    // The level switches it on when sounds are on.
    exhaust.add_component<engine::AudioSource>(rumble).set_enabled(false);
    if (root.child(game::bike_sounds::exhaust_child_index) != &exhaust) {
        throw std::logic_error("The exhaust must be child " + std::to_string(game::bike_sounds::exhaust_child_index) +
                               " of the bike, where the level looks for its sound");
    }

    const RiderJoints rider = build_rider(engine, root, def, chassis);
    engine::ParticleSystem& dirt = add_dirt(engine, root, rear_centre + Vec3(-0.2f, -def.rear_wheel.radius + 0.1f, 0));

    controller.body = &chassis;
    controller.frontFork = &front_fork;
    controller.rearFork = &rear_fork;
    controller.frontWheel = &front_wheel;
    controller.rearWheel = &rear_wheel;
    controller.leftHand = rider.left_hand;
    controller.rightHand = rider.right_hand;
    controller.leftFoot = rider.left_foot;
    controller.rightFoot = rider.right_foot;
    controller.hips = rider.hips;
    controller.leanBackwardTargetPosition = def.lean_backward_target;
    controller.leanForwardTargetPosition = def.lean_forward_target;
    controller.leanSpeed = def.lean_speed;
    controller.speed = def.speed;
    controller.groundedWeightFactor = def.grounded_weight_factor;
    controller.inAirRotationSpeed = def.in_air_rotation_speed;
    controller.wheelieStrength = def.wheelie_strength;
    controller.brake_drag = def.brake_drag;
    // A wreck tumbles, but in the ride's plane: out of it the side camera would lose it.
    controller.wreck_constraints = engine::RigidBodyConstraints::freeze_position_z;
    controller.dirt = &dirt;
    return root;
}

engine::Template bike_template(int index) {
    return engine::Template(bike_def(index).name,
                            [index](engine::Engine& engine) -> engine::Object& { return build_bike(engine, bike_def(index)); });
}

}  // namespace content
