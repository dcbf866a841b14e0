#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;

namespace physics_detail {
struct Access;
struct BodyState;
}  // namespace physics_detail

/// A body moved by the physics world. Its frame is its object's frame: the
/// centre of mass sits at the object's origin, and the inertia comes from the
/// solid colliders it owns. After each step the world writes the body's pose
/// to its object; moving the object (or a parent) moves the body, and a
/// kinematic body follows its object. Bodies never fall asleep, so a body the
/// game pushes always responds.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    /// Kilograms; values at or below zero are taken as a tiny mass.
    float mass() const { return mass_; }
    void set_mass(float mass);
    /// Linear drag k, per second: every step multiplies the velocity by 1 / (1 + k·dt).
    float drag() const { return drag_; }
    void set_drag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
    /// Angular drag, per second, applied the same way to the angular velocity.
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag) { angular_drag_ = drag < 0.0f ? 0.0f : drag; }
    /// A kinematic body is moved only through its object and pushes dynamic bodies.
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use_gravity);

    RigidBodyConstraints constraints() const { return constraints_; }
    /// Replaces every constraint. A frozen axis loses its velocity at once.
    void set_constraints(RigidBodyConstraints constraints);
    void freeze(RigidBodyConstraints axes) { set_constraints(constraints_ | axes); }
    void release(RigidBodyConstraints axes) { set_constraints(constraints_ & ~axes); }
    /// Whether all three rotation axes are frozen.
    bool freeze_rotation() const;
    void set_freeze_rotation(bool frozen);

    /// Radians per second; the world clamps the angular speed to it before and after every step.
    float max_angular_velocity() const { return max_angular_velocity_; }
    void set_max_angular_velocity(float radians_per_second);

    /// Metres per second, world axes.
    Vec3 velocity() const;
    void set_velocity(const Vec3& velocity);
    /// Radians per second about the world axes.
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& angular_velocity);

    void add_force(const Vec3& force, ForceMode mode = ForceMode::force);
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::force);
    /// A force at a world point: also a torque about the centre of mass.
    void add_force_at_position(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::force);

    /// The body's own pose, as the world last simulated it.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 world_center_of_mass() const { return position(); }
    /// Principal moments of inertia about the body's axes, kilogram square metres.
    Vec3 inertia_tensor() const;

    /// Whether the body takes part in the simulation now.
    bool in_world() const;

protected:
    void on_attached() override;
    void on_activation_changed(bool active_in_hierarchy) override;
    void on_detached() override;

private:
    friend struct physics_detail::Access;

    void apply_constraints();

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<physics_detail::BodyState> state_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    // Light angular drag by default, so a spinning body slows down on its own.
    float angular_drag_ = 0.05f;
    // Keeps tumbling bodies from spinning wildly; wheels set their own.
    float max_angular_velocity_ = 7.0f;
    RigidBodyConstraints constraints_ = RigidBodyConstraints::none;
    bool kinematic_ = false;
    bool use_gravity_ = true;
};

}  // namespace engine
