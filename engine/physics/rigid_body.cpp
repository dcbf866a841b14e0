/*
 * Keeps a body's settings in the component and mirrors them to a Bullet body, reached through
 * state_ between attach and detach. The setters for mass, kinematic, gravity and constraints store
 * their value first and pass it on if there is a state, so they may be called before the body is
 * attached. Velocities live in the Bullet body alone and read as zero without one, while the pose
 * falls back to the object's transform. Forces need more than a state: the body must be in the
 * world and not kinematic.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/simulation.h"

namespace engine {

using physics_detail::Access;

namespace {

// Below this a body would take any push as infinite acceleration (kilograms).
constexpr float minimum_mass = 1e-4f;

// Gives 0 for a frozen axis and 1 for a free one: with only freeze_position_y set, the linear
// factor is (1, 0, 1).
btVector3 factor(RigidBodyConstraints constraints, RigidBodyConstraints x, RigidBodyConstraints y,
                 RigidBodyConstraints z) {
    return {any(constraints & x) ? btScalar(0) : btScalar(1), any(constraints & y) ? btScalar(0) : btScalar(1),
            any(constraints & z) ? btScalar(0) : btScalar(1)};
}

}  // namespace

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::on_attached() {
    world_ = engine().module<PhysicsWorld>();
    if (auto* simulation = Access::simulation(world_)) {
        simulation->attach(*this);
        // Constraints set before this point were only stored, since apply_constraints() does
        // nothing without a state; this puts them on the new body.
        apply_constraints();
    }
}

void RigidBody::on_activation_changed(bool) {
    if (state_) Access::simulation(world_)->update(*this);
}

void RigidBody::on_detached() {
    if (!state_) return;
    // The simulation must let go of the body while state_ still holds it, so the reset comes last.
    Access::simulation(world_)->detach(*this);
    state_.reset();
}

void RigidBody::set_mass(float mass) {
    // Bullet reads a mass of 0 as a static body, so zero and negative values are raised to the
    // minimum. Unlike the two setters below, this one updates the simulation even when the value
    // is unchanged.
    mass_ = std::max(mass, minimum_mass);
    if (state_) Access::simulation(world_)->update_mass(*this);
}

void RigidBody::set_kinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (state_) Access::simulation(world_)->update_mass(*this);
}

void RigidBody::set_use_gravity(bool use_gravity) {
    if (use_gravity_ == use_gravity) return;
    use_gravity_ = use_gravity;
    if (state_) Access::simulation(world_)->update_mass(*this);
}

void RigidBody::set_constraints(RigidBodyConstraints constraints) {
    // Bits outside the six axis flags are dropped: 0xff is stored as 0x3f.
    constraints_ = constraints & RigidBodyConstraints::freeze_all;
    apply_constraints();
}

bool RigidBody::freeze_rotation() const {
    return (constraints_ & RigidBodyConstraints::freeze_rotation) == RigidBodyConstraints::freeze_rotation;
}

void RigidBody::set_freeze_rotation(bool frozen) {
    // Both branches change the rotation flags only, so frozen position axes stay frozen.
    if (frozen) {
        freeze(RigidBodyConstraints::freeze_rotation);
    } else {
        release(RigidBodyConstraints::freeze_rotation);
    }
}

void RigidBody::apply_constraints() {
    if (!state_) return;
    using C = RigidBodyConstraints;
    btRigidBody& rigid = *state_->body;
    // The factors must be set before the velocities, which are multiplied by them below: (3, 2, 0)
    // with y frozen becomes (3, 0, 0).
    rigid.setLinearFactor(factor(constraints_, C::freeze_position_x, C::freeze_position_y, C::freeze_position_z));
    rigid.setAngularFactor(factor(constraints_, C::freeze_rotation_x, C::freeze_rotation_y, C::freeze_rotation_z));
    // Bullet only stops new changes on a frozen axis; the motion it has must go too.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
    rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
}

void RigidBody::set_max_angular_velocity(float radians_per_second) {
    max_angular_velocity_ = std::max(radians_per_second, 0.0f);
}

Vec3 RigidBody::velocity() const {
    return state_ ? physics_detail::from_bt(state_->body->getLinearVelocity()) : Vec3(0.0f);
}

void RigidBody::set_velocity(const Vec3& velocity) {
    // The factor zeroes frozen axes, so a new velocity cannot bring back motion there. Without a
    // state the value is dropped, not kept for a later attach.
    if (state_) state_->body->setLinearVelocity(physics_detail::to_bt(velocity) * state_->body->getLinearFactor());
}

Vec3 RigidBody::angular_velocity() const {
    return state_ ? physics_detail::from_bt(state_->body->getAngularVelocity()) : Vec3(0.0f);
}

void RigidBody::set_angular_velocity(const Vec3& angular_velocity) {
    if (state_) {
        state_->body->setAngularVelocity(physics_detail::to_bt(angular_velocity) * state_->body->getAngularFactor());
    }
}

void RigidBody::add_force(const Vec3& force, ForceMode mode) {
    // A push on a kinematic body or one outside the world is dropped, not saved up.
    if (!in_world() || kinematic_) return;
    // Bullet keeps forces until the end of the next step; impulses change velocity now.
    if (mode == ForceMode::impulse) {
        state_->body->applyCentralImpulse(physics_detail::to_bt(force));
    } else {
        state_->body->applyCentralForce(physics_detail::to_bt(force));
    }
}

void RigidBody::add_torque(const Vec3& torque, ForceMode mode) {
    if (!in_world() || kinematic_) return;
    if (mode == ForceMode::impulse) {
        state_->body->applyTorqueImpulse(physics_detail::to_bt(torque));
    } else {
        state_->body->applyTorque(physics_detail::to_bt(torque));
    }
}

void RigidBody::add_force_at_position(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (!in_world() || kinematic_) return;
    // Bullet wants the point as an offset from the centre of mass, in world axes. A force of (0,
    // 10, 0) applied 2 units along x from the centre also gives a torque of 20 about z.
    const btVector3 arm = physics_detail::to_bt(position) - state_->body->getCenterOfMassPosition();
    if (mode == ForceMode::impulse) {
        state_->body->applyImpulse(physics_detail::to_bt(force), arm);
    } else {
        state_->body->applyForce(physics_detail::to_bt(force), arm);
    }
}

Vec3 RigidBody::position() const {
    return state_ ? physics_detail::from_bt(state_->body->getWorldTransform().getOrigin()) : transform().position();
}

Quat RigidBody::rotation() const {
    return state_ ? physics_detail::from_bt(state_->body->getWorldTransform().getRotation()) : transform().rotation();
}

Vec3 RigidBody::inertia_tensor() const {
    if (!state_ || kinematic_) return Vec3(0.0f);
    const btVector3& inverse = state_->body->getInvInertiaDiagLocal();
    // Bullet stores inverse moments, where 0 means the axis cannot be turned. That is reported as
    // 0 instead of dividing by zero; an inverse of 0.25 gives 4.
    auto invert = [](btScalar x) { return x == btScalar(0) ? 0.0f : float(1 / x); };
    return {invert(inverse.x()), invert(inverse.y()), invert(inverse.z())};
}

// A state alone is not enough, as in_world is a flag of its own within it.
bool RigidBody::in_world() const { return state_ && state_->in_world; }

}  // namespace engine
