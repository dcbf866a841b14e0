#pragma once

#include "engine/physics/joint.h"

namespace engine {

/// Drives a hinge towards a turning speed.
struct JointMotor {
    /// Degrees per second about the axis.
    float target_velocity = 0.0f;
    /// Most torque the motor may use, newton-metres.
    float force = 0.0f;
};

/// Turning about one axis only (a wheel on its fork, an elbow).
class HingeJoint final : public Joint {
public:
    bool use_limits() const { return use_limits_; }
    void set_use_limits(bool use);
    /// Limits on angle(); equal limits lock the hinge.
    const JointLimits& limits() const { return limits_; }
    void set_limits(const JointLimits& limits);
    bool use_motor() const { return use_motor_; }
    void set_use_motor(bool use);
    const JointMotor& motor() const { return motor_; }
    void set_motor(const JointMotor& motor);

    /// Degrees this body has turned about the axis (right-handed), relative to
    /// the connected body, since the rest pose.
    float angle() const;

private:
    void create_constraint(physics_detail::JointBuild& build) const override;
    void configure(physics_detail::JointState& state) const override;

    JointLimits limits_;
    JointMotor motor_;
    bool use_limits_ = false;
    bool use_motor_ = false;
};

}  // namespace engine
