#include "engine/physics/hinge_joint.h"

#include "engine/core/clock.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_state.h"

namespace engine {

namespace {

btHingeConstraint& hinge_of(const physics_detail::JointState& state) {
    return static_cast<btHingeConstraint&>(*state.constraint);
}

}  // namespace

void HingeJoint::set_use_limits(bool use) {
    use_limits_ = use;
    reconfigure();
}

void HingeJoint::set_limits(const JointLimits& limits) {
    limits_ = limits;
    reconfigure();
}

void HingeJoint::set_use_motor(bool use) {
    use_motor_ = use;
    reconfigure();
}

void HingeJoint::set_motor(const JointMotor& motor) {
    motor_ = motor;
    reconfigure();
}

float HingeJoint::angle() const {
    const physics_detail::JointState* state = physics_detail::Access::state(*this);
    if (!state || !state->constraint) return 0.0f;
    return glm::degrees(float(hinge_of(*state).getHingeAngle()));
}

void HingeJoint::create_constraint(physics_detail::JointBuild& build) const {
    btVector3 hinge_axis = physics_detail::to_bt(axis());
    hinge_axis = hinge_axis.fuzzyZero() ? btVector3(0, 0, 1) : hinge_axis.normalized();
    btVector3 across;
    btVector3 up;
    btPlaneSpace1(hinge_axis, across, up);
    // Bullet's hinge turns about its frame's z axis.
    const btMatrix3x3 basis(across.x(), up.x(), hinge_axis.x(),  //
                            across.y(), up.y(), hinge_axis.y(),  //
                            across.z(), up.z(), hinge_axis.z());
    build.set_frames(physics_detail::to_bt(anchor()), basis);
    // Measured from body A's frame, Bullet's angle, limits and motor turn B
    // right-handed about the axis.
    build.constraint =
        std::make_unique<btHingeConstraint>(*build.body_a, *build.body_b, build.frame_a, build.frame_b, true);
}

void HingeJoint::configure(physics_detail::JointState& state) const {
    btHingeConstraint& hinge = hinge_of(state);
    if (use_limits_) {
        hinge.setLimit(glm::radians(limits_.min), glm::radians(limits_.max));
    } else {
        // A lower limit above the upper one leaves the hinge free.
        hinge.setLimit(1, -1);
    }
    // Bullet's motor takes the most impulse per step: torque over one fixed step.
    const btScalar max_impulse = btScalar(motor_.force * Clock::fixed_step);
    hinge.enableAngularMotor(use_motor_, glm::radians(motor_.target_velocity), max_impulse);
}

}  // namespace engine
