#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

namespace physics_detail {
struct Access;
struct JointBuild;
struct JointState;
}  // namespace physics_detail

/// Holds the rigid body on its own object to a connected body, or to the
/// world. The joint's frame is taken from both bodies' poses when it joins the
/// world (or is rebuilt): the current pose is its rest pose. It is in the world
/// while its object is active and both bodies are; removing the component
/// removes the constraint at once.
class Joint : public Component {
public:
    ~Joint() override;

    /// The other body; null holds this one to the world. A connected body
    /// that is gone leaves the joint holding nothing.
    RigidBody* connected_body() const { return connected_.get(); }
    void set_connected_body(RigidBody* body);
    /// Pivot point in this object's local space.
    const Vec3& anchor() const { return anchor_; }
    void set_anchor(const Vec3& anchor);
    /// Main axis in this object's local space: the hinge axis, or the joint's x axis.
    const Vec3& axis() const { return axis_; }
    void set_axis(const Vec3& axis);
    /// Whether the two joined bodies still collide with each other.
    bool enable_collision() const { return enable_collision_; }
    void set_enable_collision(bool enable);

    bool in_world() const;

protected:
    Joint();
    /// The frame or the bodies changed: build the constraint again.
    void rebuild();
    /// Limits, motors or drives changed: apply them to the constraint in place.
    void reconfigure();

    void on_attached() override;
    void on_activation_changed(bool active_in_hierarchy) override;
    void on_detached() override;

private:
    friend struct physics_detail::Access;

    /// Makes the constraint between the bodies and frames in `build`.
    virtual void create_constraint(physics_detail::JointBuild& build) const = 0;
    /// Applies limits, motors and drives to a built constraint.
    virtual void configure(physics_detail::JointState& state) const = 0;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<physics_detail::JointState> state_;
    Ref<RigidBody> connected_;
    bool has_connected_ = false;
    Vec3 anchor_{0.0f};
    Vec3 axis_{1.0f, 0.0f, 0.0f};
    bool enable_collision_ = false;
};

/// Angle limits, degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

}  // namespace engine
