/*
 * Rides a motorcycle course on bare Bullet objects, one fixed step at a time. The constructor
 * turns the course's parts into shapes, static objects and bodies, then adds ignored pairs and
 * joints, which find their bodies by index and so must come last. Each step applies that step's
 * input, damps and limits the spins, advances the world and trims the velocities. The vectors own
 * what the world merely points to, so the destructor empties the world before they go.
 */
#include "bench/physics/bullet_course.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/core/clock.h"
#include "engine/physics/bullet_convert.h"

namespace bench {

namespace {

using engine::physics_detail::to_bt;

// Bullet checks each side's group against the other's mask, and both must agree. The statics take
// bit 0, so the two layers must be above 0 and differ from each other.
constexpr int static_group = 1 << 0;
constexpr int motorcycle_group = 1 << motorcycle_layer;
constexpr int ragdoll_group = 1 << ragdoll_layer;
constexpr btScalar step_seconds = btScalar(engine::Clock::fixed_step);

std::unique_ptr<btCollisionShape> make_shape(const PartDef& part) {
    switch (part.shape) {
        case PartShape::sphere: return std::make_unique<btSphereShape>(part.size.x);
        // Bullet's capsule height runs between the centres of the end spheres, so both radii come
        // off the whole height: radius 0.25 and height 1 give 0.5.
        case PartShape::capsule: return std::make_unique<btCapsuleShape>(part.size.x, part.size.y - 2.0f * part.size.x);
        case PartShape::cylinder:
            // Bullet takes half extents, and the length lies along z, the axis the hinges turn
            // about.
            return std::make_unique<btCylinderShapeZ>(btVector3(part.size.x, part.size.x, part.size.y * 0.5f));
        case PartShape::box: break;
    }
    return std::make_unique<btBoxShape>(to_bt(part.size * 0.5f));
}

// Turned with the engine's own arithmetic (its transforms normalise), so both worlds start alike.
btTransform pose_of(const PartDef& part) {
    const engine::Quat turn = glm::normalize(engine::quat_from_euler({0.0f, 0.0f, part.angle}));
    return engine::physics_detail::to_bt(part.position, turn);
}

// Bullet multiplies two frictions where the engine takes their mean: every part here has the same
// friction, so its square root on each gives both worlds the same contacts.
const btScalar part_friction = btSqrt(btScalar(friction));

// As the engine does round each step: drag k keeps 1 / (1 + k·dt) of the spin, and no body turns
// faster than its limit.
void limit_spin(btRigidBody& body, btScalar limit) {
    // Past the limit the speed is above zero, so the division holds. A spin of 20 against a limit
    // of 10 is scaled by 0.5, its axis unchanged.
    const btScalar speed2 = body.getAngularVelocity().length2();
    if (speed2 > limit * limit) body.setAngularVelocity(body.getAngularVelocity() * (limit / btSqrt(speed2)));
}

}  // namespace

BulletCourse::BulletCourse(const CourseDef& course)
    : world_(btVector3(0, btScalar(-9.81), 0)), chassis_(course.chassis), rear_wheel_(course.rear_wheel) {
    for (const PartDef& part : course.statics) {
        shapes_.push_back(make_shape(part));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes_.back().get());
        object->setWorldTransform(pose_of(part));
        object->setFriction(part_friction);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (part.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        world_.dynamics.addCollisionObject(object.get(), static_group, ~static_group);
        engine::physics_detail::make_static(*object);
        statics_.push_back(std::move(object));
    }
    for (const PartDef& part : course.bodies) {
        shapes_.push_back(make_shape(part));
        btVector3 inertia(0, 0, 0);
        shapes_.back()->calculateLocalInertia(part.mass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(part.mass, nullptr, shapes_.back().get(), inertia));
        // With no motion state the body was built at the identity, so its pose and its
        // interpolation pose are both set by hand.
        body->setWorldTransform(pose_of(part));
        body->setInterpolationWorldTransform(body->getWorldTransform());
        body->setFriction(part_friction);
        body->setFlags(0);
        if (part.planar) {
            body->setLinearFactor(btVector3(1, 1, 0));
            body->setAngularFactor(btVector3(0, 0, 1));
        }
        // Bike parts pass through each other and the ragdoll; ragdoll parts still meet one another
        // and the statics.
        const bool bike = part.layer == motorcycle_layer;
        world_.dynamics.addRigidBody(body.get(), bike ? motorcycle_group : ragdoll_group,
                                     bike ? ~(motorcycle_group | ragdoll_group) : ~motorcycle_group);
        body->forceActivationState(DISABLE_DEACTIVATION);
        bodies_.push_back(std::move(body));
        spin_limits_.push_back(btScalar(part.max_angular_velocity));
    }
    for (const auto& [a, b] : course.ignored_pairs) {
        bodies_[a]->setIgnoreCollisionCheck(bodies_[b].get(), true);
        bodies_[b]->setIgnoreCollisionCheck(bodies_[a].get(), true);
    }
    for (const JointDef& def : course.joints) {
        btRigidBody& own = *bodies_[def.body];
        // A negative index ties the part to Bullet's shared immovable body, in effect to the
        // world.
        btRigidBody& other = def.connected >= 0 ? *bodies_[def.connected] : btTypedConstraint::getFixedBody();
        btVector3 x(1, 0, 0);
        btVector3 y(0, 1, 0);
        btVector3 z(0, 0, 1);
        // A Bullet hinge turns about its frame's z. For this z, btPlaneSpace1 gives x = (0, -1, 0)
        // and y = (1, 0, 0), still a right-handed set.
        if (def.kind == JointKind::hinge) btPlaneSpace1(btVector3(0, 0, 1), x, y);
        const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
        const btTransform frame_b(basis, to_bt(def.anchor));
        // The same joint frame seen from the other body, through both start poses: the two
        // coincide in the world, so the joint starts with no offset or turn.
        const btTransform frame_a = other.getWorldTransform().inverse() * own.getWorldTransform() * frame_b;
        if (def.kind == JointKind::hips) {
            auto hips = std::make_unique<btGeneric6DofSpring2Constraint>(other, own, frame_a, frame_b, RO_XYZ);
            hips->setLimit(0, -hips_travel, hips_travel);
            hips->setLimit(1, -hips_travel, hips_travel);
            // Equal bounds lock an axis. Indices 0 to 2 are movement, 3 to 5 rotation.
            hips->setLimit(2, 0, 0);
            hips->setLimit(3, 0, 0);
            hips->setLimit(4, 0, 0);
            hips->setLimit(5, glm::radians(-20.0f), glm::radians(20.0f));
            for (int i = 0; i < 2; ++i) {
                hips->enableSpring(i, true);
                // Unclamped, as the engine sets its drives.
                hips->setStiffness(i, hips_spring, false);
                hips->setDamping(i, hips_damper, false);
            }
            // Borrowed from constraints_, which owns it. step uses it unchecked, so a course needs
            // a hips joint.
            hips_ = hips.get();
            constraints_.push_back(std::move(hips));
        } else {
            auto hinge = std::make_unique<btHingeConstraint>(other, own, frame_a, frame_b, true);
            if (def.min_angle <= def.max_angle) {
                hinge->setLimit(glm::radians(def.min_angle), glm::radians(def.max_angle));
            } else {
                // Low above high is how Bullet marks a free hinge.
                hinge->setLimit(1, -1);
            }
            constraints_.push_back(std::move(hinge));
        }
        world_.dynamics.addConstraint(constraints_.back().get(), def.connected >= 0);
    }
}

// Constraints go first, while the bodies they refer to are still in the world.
BulletCourse::~BulletCourse() {
    for (auto& constraint : constraints_) world_.dynamics.removeConstraint(constraint.get());
    for (auto& body : bodies_) world_.dynamics.removeRigidBody(body.get());
    for (auto& object : statics_) world_.dynamics.removeCollisionObject(object.get());
}

void BulletCourse::step(int index) {
    const Input input = input_at(index);
    // The impulse changes the spin at once, so the drag and limit below act on it; the lean torque
    // builds up and becomes spin inside the world step.
    if (input.throttle) bodies_[rear_wheel_]->applyTorqueImpulse(btVector3(0, 0, -input.throttle_impulse));
    bodies_[chassis_]->applyTorque(btVector3(0, 0, input.lean_torque));
    for (int i = 0; i < 3; ++i) hips_->setEquilibriumPoint(i, input.hips_target[i]);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        btRigidBody& body = *bodies_[i];
        body.setAngularVelocity(body.getAngularVelocity() * (1 / (1 + btScalar(angular_drag) * step_seconds)));
        limit_spin(body, spin_limits_[i]);
    }
    world_.step(step_seconds);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        btRigidBody& body = *bodies_[i];
        // Frozen axes keep no velocity at all.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        // Torque, joints and contacts may have sped the body up during the step, so the limit is
        // applied again, now that frozen axes no longer count towards it.
        limit_spin(body, spin_limits_[i]);
    }
}

float BulletCourse::chassis_x() const { return float(bodies_[chassis_]->getWorldTransform().getOrigin().x()); }

}  // namespace bench
