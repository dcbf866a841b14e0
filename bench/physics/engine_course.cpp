/*
 * Builds the course from engine objects and rides it one physics step at a time. Parts are created
 * inactive, given their collider and body, and activated when complete, statics first. Ignored
 * pairs are set before the bodies go live, and joints are added after. The body pointers are kept
 * in course order, which is what lets pairs, joints and the step's input find a body by index.
 */
#include "bench/physics/engine_course.h"

namespace bench {

namespace {

using namespace engine;

Collider& add_shape(Object& object, const PartDef& part) {
    switch (part.shape) {
        case PartShape::sphere: {
            auto& sphere = object.add_component<SphereCollider>();
            sphere.set_radius(part.size.x);
            return sphere;
        }
        case PartShape::capsule: {
            auto& capsule = object.add_component<CapsuleCollider>();
            capsule.set_radius(part.size.x);
            // The height goes in whole, where the bare Bullet course first takes off the two end
            // caps.
            capsule.set_height(part.size.y);
            return capsule;
        }
        case PartShape::cylinder: {
            auto& cylinder = object.add_component<CylinderCollider>();
            cylinder.set_radius(part.size.x);
            cylinder.set_height(part.size.y);
            return cylinder;
        }
        case PartShape::box: break;
    }
    auto& box = object.add_component<BoxCollider>();
    box.set_size(part.size);
    return box;
}

// Hands the object back inactive: the caller adds the collider, and the body if there is one, and
// then activates it.
Object& place(World& world, const char* name, Object& parent, const PartDef& part) {
    Object& object = world.create(name, &parent);
    // Made whole before the physics sees it (activate): every setter on a live collider or body
    // would give it a new broadphase entry, and bare Bullet's world, built in one go, would meet
    // its contacts in another order and ride another path.
    object.set_active(false);
    object.set_layer(part.layer);
    object.transform().set_position(part.position);
    object.transform().set_euler_angles({0.0f, 0.0f, part.angle});
    return object;
}

void add_collider(Object& object, const PartDef& part) {
    Collider& collider = add_shape(object, part);
    collider.set_friction(friction);
    collider.set_trigger(part.trigger);
}

}  // namespace

// physics_ refers to a module held by engine_, so engine_ must stay declared before it.
EngineCourse::EngineCourse(const CourseDef& course)
    : physics_(engine_.add_module(std::make_unique<PhysicsWorld>())),
      chassis_(course.chassis),
      rear_wheel_(course.rear_wheel) {
    World& world = engine_.world();
    World::BuildScope scope(world);
    // These two rules match the collision masks of the bare Bullet course: bike parts miss each
    // other and the ragdoll, while ragdoll parts can still touch one another.
    physics_.ignore_layer_collision(motorcycle_layer, ragdoll_layer);
    physics_.ignore_layer_collision(motorcycle_layer, motorcycle_layer);

    Object& ground = world.create("course");
    for (const PartDef& part : course.statics) {
        Object& piece = place(world, "piece", ground, part);
        add_collider(piece, part);
        piece.set_active(true);
    }

    Object& bike = world.create("bike");
    for (const PartDef& part : course.bodies) {
        Object& object = place(world, "part", bike, part);
        RigidBody& body = object.add_component<RigidBody>();
        body.set_mass(part.mass);
        body.set_angular_drag(angular_drag);
        body.set_max_angular_velocity(part.max_angular_velocity);
        if (part.planar) {
            // Leaves movement in x and y and rotation about z, the same freedom the bare Bullet
            // course gives through its linear and angular factors.
            body.set_constraints(RigidBodyConstraints::freeze_position_z | RigidBodyConstraints::freeze_rotation_x |
                                 RigidBodyConstraints::freeze_rotation_y);
        }
        add_collider(object, part);
        // One entry for each course body, in order: skipping or reordering one would shift the
        // indices used by pairs, joints, chassis and rear wheel.
        bodies_.push_back(&body);
    }
    for (const auto& [a, b] : course.ignored_pairs) {
        physics_.ignore_collision(*bodies_[a]->object().get_component<Collider>(),
                                  *bodies_[b]->object().get_component<Collider>());
    }
    // A separate pass, so that the ignored pairs are already known when the first body goes live.
    // It keeps the course order, in which the bare Bullet course adds its bodies too.
    for (RigidBody* body : bodies_) body->object().set_active(true);
    for (const JointDef& def : course.joints) {
        Object& object = bodies_[def.body]->object();
        RigidBody* connected = def.connected >= 0 ? bodies_[def.connected] : nullptr;
        if (def.kind == JointKind::hips) {
            auto& hips = object.add_component<ConfigurableJoint>();
            hips.set_connected_body(connected);
            hips.set_linear_motion(Axis::x, JointMotion::limited);
            hips.set_linear_motion(Axis::y, JointMotion::limited);
            hips.set_linear_motion(Axis::z, JointMotion::locked);
            // One figure serves both limited axes, x and y; the bare Bullet course writes it as
            // -hips_travel to hips_travel on each.
            hips.set_linear_limit(hips_travel);
            hips.set_angular_motion(Axis::x, JointMotion::locked);
            hips.set_angular_motion(Axis::y, JointMotion::locked);
            hips.set_angular_motion(Axis::z, JointMotion::limited);
            hips.set_angular_limits(Axis::z, {-20.0f, 20.0f});
            hips.set_drive(Axis::x, {.spring = hips_spring, .damper = hips_damper});
            hips.set_drive(Axis::y, {.spring = hips_spring, .damper = hips_damper});
            hips_ = &hips;
            continue;
        }
        auto& hinge = object.add_component<HingeJoint>();
        hinge.set_anchor(def.anchor);
        hinge.set_axis({0.0f, 0.0f, 1.0f});
        hinge.set_connected_body(connected);
        // A minimum above the maximum means a free hinge: 1 and -1 leave the limits off, while 0
        // and 0 turn them on with no play.
        if (def.min_angle <= def.max_angle) {
            hinge.set_limits({def.min_angle, def.max_angle});
            hinge.set_use_limits(true);
        }
    }
}

void EngineCourse::step(int index) {
    const Input input = input_at(index);
    if (input.throttle) {
        bodies_[rear_wheel_]->add_torque({0.0f, 0.0f, -input.throttle_impulse}, ForceMode::impulse);
    }
    // Given without a mode, unlike the throttle's impulse; the bare Bullet course applies this one
    // as a torque over the step.
    bodies_[chassis_]->add_torque({0.0f, 0.0f, input.lean_torque});
    hips_->set_target_position(input.hips_target);
    // Calls the physics module directly instead of running a whole engine frame, so a step covers
    // the input and the physics alone. Drag and the spin limit were set on the bodies, so they
    // need no code here.
    physics_.on_physics_step(Clock::fixed_step);
}

}  // namespace bench
