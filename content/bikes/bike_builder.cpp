/*
 * Turns a BikeDef into a jointed physics bike under one root object. The chassis body comes first,
 * each fork slides on a spring joint against it, and each wheel turns on a hinge in its fork.
 * bike_layout supplies the positions, and the looks calls hang drawn meshes on the same objects.
 * The controller joins the root at the start but gets its parts and tuning at the end, once they
 * exist. The order of creation is fixed, because the level finds the exhaust by its child index.
 */
#include "content/bikes/bike_builder.h"

#include <stdexcept>
#include <string>

#include "content/bikes/bike_looks.h"
#include "content/bikes/part_builder.h"
#include "content/bikes/rider_builder.h"
#include "content/bikes/trap_contacts.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/bike/bike_parts.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/motorcycle_controller.h"

namespace content {

namespace {

using engine::Vec3;

// Gap under the tyres at spawn, metres, so a new bike settles instead of starting inside the ground.
constexpr float spawn_clearance = 0.03f;

// The wheel stands at its layout position but nothing holds it until add_hinge joins it to a fork.
// Of the WheelDef, radius, mass and friction reach the physics; the width goes to the looks alone.
engine::RigidBody& add_wheel(engine::Engine& engine, engine::Object& root, const char* name, const char* tag,
                             const Vec3& centre, const WheelDef& wheel, int layer, const BikeLooks& looks) {
    engine::RigidBody& body = add_part(engine, root, {name, centre, {}, wheel.mass, layer});
    body.object().set_tag(tag);
    // A sphere rolls smoothly over every seam; side-on, its width never shows.
    auto& collider = body.object().add_component<engine::SphereCollider>();
    collider.set_radius(wheel.radius);
    collider.set_friction(wheel.friction);
    add_wheel_looks(body.object(), wheel, looks);
    return body;
}

/// A fork or swing arm held to the chassis, sliding along its own y axis on a spring.
engine::RigidBody& add_fork(engine::Engine& engine, engine::Object& root, const char* name, const Vec3& centre,
                            const engine::Quat& rotation, const Vec3& size, const BikeDef& def, int layer,
                            engine::RigidBody& chassis, const BikeLooks& looks) {
    engine::RigidBody& fork = add_part(engine, root, {name, centre, rotation, def.fork_mass, layer});
    auto& collider = fork.object().add_component<engine::BoxCollider>();
    collider.set_size(size);
    add_fork_looks(fork.object(), size, looks);
    auto& spring = fork.object().add_component<engine::ConfigurableJoint>();
    spring.set_connected_body(&chassis);
    // Locks all six ways of moving, then the line after the loop frees one. The order matters: set
    // before the loop, y would be locked again and the suspension would be rigid.
    for (engine::Axis axis : {engine::Axis::x, engine::Axis::y, engine::Axis::z}) {
        spring.set_linear_motion(axis, engine::JointMotion::locked);
        spring.set_angular_motion(axis, engine::JointMotion::locked);
    }
    spring.set_linear_motion(engine::Axis::y, engine::JointMotion::limited);
    // Counted each way from rest: 0.07 lets the fork slide 7 cm in and 7 cm out, 14 cm in all.
    spring.set_linear_limit(def.suspension_travel);
    // With the default 15000 N/m the spring pushes back with 1050 N at the 0.07 m end of its
    // travel, before damping.
    spring.set_drive(engine::Axis::y, {def.suspension_spring, def.suspension_damper});
    return fork;
}

// Joins the wheel to its fork, not to the chassis, so it moves with the suspension. The axis is z,
// across the bike, which leaves the wheel free to roll along x.
void add_hinge(engine::RigidBody& wheel, engine::RigidBody& fork) {
    auto& hinge = wheel.object().add_component<engine::HingeJoint>();
    hinge.set_connected_body(&fork);
    hinge.set_axis(Vec3(0, 0, 1));
}

// The spray hangs from the root, not from the wheel, so it does not spin with the tyre. It starts
// silent, and build_bike hands it to the controller.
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
    // A puff swells as it ages, the largest from 0.16 to 0.288, while its alpha falls from 0.9 to
    // 0, so it thins out instead of popping away.
    settings.end_size_factor = 1.8f;
    settings.start_colour = {0.36f, 0.27f, 0.18f, 0.9f};
    settings.end_colour = {0.25f, 0.2f, 0.15f, 0.0f};
    settings.gravity = 1.0f;
    settings.cone_angle = 28.0f;
    // Additive blending would make these dark browns glow; plain blending lets them darken what is
    // behind.
    settings.additive = false;
    return spray.add_component<engine::ParticleSystem>(settings);
}

}  // namespace

// The rule is set on the pair of layers, so it covers every collider on them and no bike needs a
// setup of its own.
void configure_bike_layers(engine::PhysicsWorld& physics) {
    // The rider's trigger sits on the seat: it must never meet its own bike, crashed or not.
    physics.ignore_layer_collision(physics.layer_from_name("Motorcycle"), physics.layer_from_name("IgnoreTriggerCollider"));
}

// Needs a PhysicsWorld in the engine and its "Motorcycle" layer. Objects made directly under the
// root must keep their order; objects under the chassis, such as "Frame", do not shift the count.
engine::Object& build_bike(engine::Engine& engine, const BikeDef& def) {
    engine::PhysicsWorld& physics = engine.require<engine::PhysicsWorld>();
    const int motorcycle = physics.layer_from_name("Motorcycle");
    const BikeLooks looks = bike_looks(def);
    const BikeLayout layout = bike_layout(def, spawn_clearance);

    engine::Object& root = engine.world().create(def.name);
    auto& controller = root.add_component<game::Motorcycle_Controller>();

    engine::RigidBody& chassis = add_part(engine, root, {"Chassis", layout.chassis, {}, def.chassis_mass, motorcycle});
    engine::Object& chassis_object = chassis.object();
    chassis_object.set_tag("Body");
    chassis_object.add_component<engine::BoxCollider>().set_size(def.chassis_size);
    // Drawn only: the collider above stays the one box.
    add_chassis_looks(chassis_object, looks);
    // The part the checkpoints look for: a sensor inside the chassis, part of its shape.
    engine::Object& frame = engine.world().create("Frame", &chassis_object);
    frame.set_tag("Player");
    frame.set_layer(motorcycle);
    // Nine tenths of the chassis on each axis, 1.17 by 0.306 by 0.288 m for the default size, so
    // it stays wholly within the chassis box, which meets obstacles first.
    frame.add_component<engine::BoxCollider>().set_size(def.chassis_size * 0.9f);
    engine::AudioSourceSettings engine_sound;
    engine_sound.clip = "engine_loop";
    engine_sound.loop = true;
    engine_sound.play_on_start = true;
    engine_sound.volume = 0.55f;
    chassis_object.add_component<engine::AudioSource>(engine_sound);

    // The forks need the chassis to spring against and the hinges below need the forks, so the
    // build runs from the chassis outwards.
    engine::RigidBody& front_fork = add_fork(engine, root, "FrontFork", layout.front_fork, layout.front_fork_rotation,
                                             layout.front_fork_size, def, motorcycle, chassis, looks);
    engine::RigidBody& rear_fork = add_fork(engine, root, "RearFork", layout.rear_fork, layout.rear_fork_rotation,
                                            layout.rear_fork_size, def, motorcycle, chassis, looks);
    engine::RigidBody& front_wheel =
        add_wheel(engine, root, "FrontWheel", "FrontWheel", layout.front_wheel, def.front_wheel, motorcycle, looks);
    engine::RigidBody& rear_wheel =
        add_wheel(engine, root, "RearWheel", "RearWheel", layout.rear_wheel, def.rear_wheel, motorcycle, looks);
    add_hinge(front_wheel, front_fork);
    add_hinge(rear_wheel, rear_fork);
    // The chassis and both wheels take part here; the forks are left out.
    add_trap_contacts({&chassis_object, &front_wheel.object(), &rear_wheel.object()});

    engine::Object& exhaust = engine.world().create("Exhaust", &root);
    exhaust.transform().set_local_position(Vec3(-0.6f, 0.55f, 0.12f));
    engine::AudioSourceSettings rumble;
    rumble.clip = "engine_loop";
    rumble.loop = true;
    rumble.play_on_start = true;
    // The same clip as the engine's, at half pitch and lower volume, gives a deeper layer under
    // it.
    rumble.pitch = 0.5f;
    rumble.volume = 0.2f;
    // The level switches it on when sounds are on.
    exhaust.add_component<engine::AudioSource>(rumble).set_enabled(false);
    // Chassis 0, forks 1 and 2, wheels 3 and 4 put the exhaust at 5. A new root child created
    // above this point stops the build here, instead of leaving the level to switch on the wrong
    // object.
    if (root.child(game::bike_sounds::exhaust_child_index) != &exhaust) {
        throw std::logic_error("The exhaust must be child " + std::to_string(game::bike_sounds::exhaust_child_index) +
                               " of the bike, where the level looks for its sound");
    }

    const RiderJoints rider = build_rider(engine, root, def, chassis);
    // The rider turns with the bike: a slower limit on any part would hold the whole back. The
    // controller then gives the wheels theirs.
    game::for_each_body(root, [&def](engine::RigidBody& part) { part.set_max_angular_velocity(def.spin_limit); });
    // Just behind the tyre and 0.1 m above its lowest point: for the default bike x = -0.71 - 0.2
    // = -0.91 and y = 0.37 - 0.34 + 0.1 = 0.13.
    engine::ParticleSystem& dirt = add_dirt(engine, root, layout.rear_wheel + Vec3(-0.2f, -def.rear_wheel.radius + 0.1f, 0));

    // The joints and bodies made above are wired in here, and the tuning is copied from the def
    // unscaled, so a value in bike_defs is the value the controller gets.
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

// The index is captured by value, so the template can build long after this call returns. Each
// build looks the def up again, and bike_def clamps the index: -1 gives bike 0 and 5 gives bike 2.
engine::Template bike_template(int index) {
    return engine::Template(bike_def(index).name,
                            [index](engine::Engine& engine) -> engine::Object& { return build_bike(engine, bike_def(index)); });
}

}  // namespace content
