/*
 * Turns the joint's settings into a Bullet six-axis spring constraint. create_constraint fixes the
 * frames from the anchor and the two axes, so changing the secondary axis needs a rebuild.
 * Motions, limits and drives are written onto the existing constraint by configure, which ends by
 * applying the target; their setters only ask for a reconfigure. Bullet numbers the axes 0 to 2
 * for linear and 3 to 5 for angular motion.
 */
#include "engine/physics/configurable_joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_state.h"

namespace engine {

namespace {

// Needs a constraint to exist already. The cast is unchecked and relies on create_constraint
// building exactly this type.
btGeneric6DofSpring2Constraint& six_dof(const physics_detail::JointState& state) {
    return static_cast<btGeneric6DofSpring2Constraint&>(*state.constraint);
}

// Bullet reads a lower limit above the upper one as a free axis, and equal ones as locked.
void set_motion(btGeneric6DofSpring2Constraint& joint, int axis, JointMotion motion, btScalar low, btScalar high) {
    switch (motion) {
        case JointMotion::locked: joint.setLimit(axis, 0, 0); break;
        case JointMotion::limited: joint.setLimit(axis, low, high); break;
        case JointMotion::free: joint.setLimit(axis, 1, -1); break;
    }
}

}  // namespace

ConfigurableJoint::ConfigurableJoint() = default;

void ConfigurableJoint::set_secondary_axis(const Vec3& axis) {
    secondary_axis_ = axis;
    rebuild();
}

void ConfigurableJoint::set_linear_motion(Axis axis, JointMotion motion) {
    linear_motion_[index(axis)] = motion;
    reconfigure();
}

void ConfigurableJoint::set_angular_motion(Axis axis, JointMotion motion) {
    angular_motion_[index(axis)] = motion;
    reconfigure();
}

void ConfigurableJoint::set_linear_limit(float metres) {
    // The sign is dropped because configure uses -limit to limit; a negative value would put the
    // lower end above the upper one and free the axis.
    linear_limit_ = metres < 0.0f ? -metres : metres;
    reconfigure();
}

void ConfigurableJoint::set_angular_limits(Axis axis, const JointLimits& limits) {
    angular_limits_[index(axis)] = limits;
    reconfigure();
}

void ConfigurableJoint::set_drive(Axis axis, const JointDrive& drive) {
    drives_[index(axis)] = drive;
    reconfigure();
}

void ConfigurableJoint::set_target_position(const Vec3& target) {
    target_position_ = target;
    physics_detail::JointState* state = physics_detail::Access::state(*this);
    // Writes only the target, not the other settings. Before the constraint exists the value is
    // just stored, and configure applies it later.
    if (state && state->constraint) apply_target(*state);
}

void ConfigurableJoint::create_constraint(physics_detail::JointBuild& build) const {
    btVector3 x = physics_detail::to_bt(axis());
    x = x.fuzzyZero() ? btVector3(1, 0, 0) : x.normalized();
    btVector3 y = physics_detail::to_bt(secondary_axis());
    // Removes the part of y that lies along x, so the axes need not be given at right angles: x
    // (1, 0, 0) with y (1, 1, 0) leaves (0, 1, 0).
    y -= x * x.dot(y);
    // Nothing is left when the secondary axis is zero or parallel to x, and normalizing it would
    // divide by zero; any perpendicular serves instead.
    if (y.fuzzyZero()) {
        btVector3 unused;
        btPlaneSpace1(x, y, unused);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes its values row by row, so x, y and z become the columns.
    const btMatrix3x3 basis(x.x(), y.x(), z.x(),  //
                            x.y(), y.y(), z.y(),  //
                            x.z(), y.z(), z.z());
    build.set_frames(physics_detail::to_bt(anchor()), basis);
    build.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*build.body_a, *build.body_b, build.frame_a,
                                                                        build.frame_b, RO_XYZ);
}

void ConfigurableJoint::configure(physics_detail::JointState& state) const {
    btGeneric6DofSpring2Constraint& joint = six_dof(state);
    const btScalar limit = btScalar(linear_limit_);
    for (int i = 0; i < 3; ++i) {
        // With the default limit of 0 both ends coincide, so a limited axis acts as locked until a
        // limit is set.
        set_motion(joint, i, linear_motion_[i], -limit, limit);
        set_motion(joint, i + 3, angular_motion_[i], glm::radians(angular_limits_[i].min),
                   glm::radians(angular_limits_[i].max));
        const JointDrive& drive = drives_[i];
        // A locked axis gets no spring, and a damper without a spring has no effect. Drives act on
        // the linear axes only.
        const bool driven = linear_motion_[i] != JointMotion::locked && drive.spring > 0.0f;
        joint.enableSpring(i, driven);
        if (driven) {
            // Bullet would otherwise clamp a stiff spring by the lighter body's mass and the step,
            // and a rider's hips on springs would sag through the seat. The caller picks stable values.
            joint.setStiffness(i, btScalar(drive.spring), false);
            joint.setDamping(i, btScalar(drive.damper), false);
        }
    }
    apply_target(state);
}

void ConfigurableJoint::apply_target(physics_detail::JointState& state) const {
    btGeneric6DofSpring2Constraint& joint = six_dof(state);
    // Every axis gets its target, driven or not; it matters only where the spring is enabled.
    for (int i = 0; i < 3; ++i) joint.setEquilibriumPoint(i, btScalar(target_position_[i]));
}

}  // namespace engine
