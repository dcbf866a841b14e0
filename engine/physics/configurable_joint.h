#pragma once

#include <array>

#include "engine/physics/joint.h"
#include "engine/physics/physics_types.h"

namespace engine {

enum class JointMotion { locked, limited, free };

/// A spring pulling one linear axis towards the target position.
struct JointDrive {
    /// Newtons per metre of error; 0 leaves the axis undriven.
    float spring = 0.0f;
    /// Newton-seconds per metre.
    float damper = 0.0f;
};

/// Six axes, each locked, limited or free, and springs that pull this body's
/// anchor towards a target position (the rider's hips). The joint's axes are
/// `axis` (x), `secondary_axis` (y) and their cross product (z), fixed to the
/// connected body at the rest pose.
class ConfigurableJoint final : public Joint {
public:
    ConfigurableJoint();

    /// The joint's y axis in this object's local space.
    const Vec3& secondary_axis() const { return secondary_axis_; }
    void set_secondary_axis(const Vec3& axis);

    JointMotion linear_motion(Axis axis) const { return linear_motion_[index(axis)]; }
    void set_linear_motion(Axis axis, JointMotion motion);
    JointMotion angular_motion(Axis axis) const { return angular_motion_[index(axis)]; }
    void set_angular_motion(Axis axis, JointMotion motion);
    /// Metres either side of the rest place, for every limited linear axis.
    float linear_limit() const { return linear_limit_; }
    void set_linear_limit(float metres);
    /// Degrees about a limited angular axis. The y range must lie within ±90.
    const JointLimits& angular_limits(Axis axis) const { return angular_limits_[index(axis)]; }
    void set_angular_limits(Axis axis, const JointLimits& limits);

    const JointDrive& drive(Axis axis) const { return drives_[index(axis)]; }
    void set_drive(Axis axis, const JointDrive& drive);
    /// Where this body's anchor should sit relative to its rest place, metres
    /// along the joint's axes. Moving it every frame is cheap.
    const Vec3& target_position() const { return target_position_; }
    void set_target_position(const Vec3& target);

private:
    static int index(Axis axis) { return static_cast<int>(axis); }
    void create_constraint(physics_detail::JointBuild& build) const override;
    void configure(physics_detail::JointState& state) const override;
    void apply_target(physics_detail::JointState& state) const;

    Vec3 secondary_axis_{0.0f, 1.0f, 0.0f};
    std::array<JointMotion, 3> linear_motion_{JointMotion::free, JointMotion::free, JointMotion::free};
    std::array<JointMotion, 3> angular_motion_{JointMotion::free, JointMotion::free, JointMotion::free};
    float linear_limit_ = 0.0f;
    std::array<JointLimits, 3> angular_limits_{};
    std::array<JointDrive, 3> drives_{};
    Vec3 target_position_{0.0f};
};

}  // namespace engine
