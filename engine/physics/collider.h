#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

namespace physics_detail {
struct Access;
struct ColliderState;
}  // namespace physics_detail

/// Triangles of a static mesh collider, in its object's local space.
struct MeshData {
    std::vector<Vec3> vertices;
    /// Three vertex indices per triangle.
    std::vector<std::uint32_t> indices;
};

enum class ShapeKind { box, sphere, capsule, cylinder, mesh, convex };

/// A collider's shape in its object's local space, before the object's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::box;
    /// Box: full size along each axis.
    Vec3 size{1.0f};
    float radius = 0.5f;
    /// Capsule: end to end, caps included. Cylinder: end to end.
    float height = 1.0f;
    Axis axis = Axis::y;
    const MeshData* mesh = nullptr;
    /// Convex: the corners whose hull is the shape.
    const std::vector<Vec3>* points = nullptr;
};

/// A shape that collides or triggers. Solid colliders on a rigid body's
/// object, or on its descendants up to the next body, move with that body and
/// together form its shape; triggers there ride along with it. A collider with
/// no body above it is static. Size, centre, scale and layer are read when the
/// collider joins the world (and the layer again at every step); moving a
/// collider's object relative to its body afterwards is not followed.
class Collider : public Component {
public:
    ~Collider() override;

    /// A disabled collider neither collides nor triggers.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// A trigger reports overlaps and pushes nothing.
    bool is_trigger() const { return is_trigger_; }
    void set_trigger(bool trigger);
    /// Coulomb friction coefficient; a pair of colliders uses the mean of theirs.
    float friction() const { return friction_; }
    void set_friction(float friction) { friction_ = friction; }
    /// Restitution from 0 (no bounce) to 1; a pair uses the mean of theirs.
    float bounciness() const { return bounciness_; }
    void set_bounciness(float bounciness) { bounciness_ = bounciness; }
    /// Offset of the shape from its object's origin, local units.
    const Vec3& center() const { return center_; }
    void set_center(const Vec3& center);

    /// The body this collider moves with, or null when it is static or out of the world.
    RigidBody* attached_rigid_body() const;
    /// Whether it takes part in contacts, triggers and queries now.
    bool in_world() const;

    virtual ShapeDesc shape() const = 0;

protected:
    Collider();
    /// Subclasses call this when their shape's settings change.
    void shape_changed();

    void on_attached() override;
    void on_activation_changed(bool active_in_hierarchy) override;
    void on_detached() override;

private:
    friend struct physics_detail::Access;

    void membership_changed();

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<physics_detail::ColliderState> state_;
    Vec3 center_{0.0f};
    // Defaults of common engines: moderate grip, no bounce.
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    bool enabled_ = true;
    bool is_trigger_ = false;
};

}  // namespace engine
