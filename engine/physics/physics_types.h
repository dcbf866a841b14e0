#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Object;
class RigidBody;

/// How a force or torque acts on a body.
enum class ForceMode {
    /// Acts continuously over the next physics step (newtons, newton-metres).
    force,
    /// Changes momentum at once (newton-seconds, newton-metre-seconds).
    impulse,
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers {
    /// Follow PhysicsWorld::queries_hit_triggers().
    use_global,
    ignore,
    collide,
};

/// The local axis a capsule or cylinder runs along.
enum class Axis { x, y, z };

/// Axes on which a rigid body may not move or turn, in world axes.
enum class RigidBodyConstraints : std::uint8_t {
    none = 0,
    freeze_position_x = 1 << 0,
    freeze_position_y = 1 << 1,
    freeze_position_z = 1 << 2,
    freeze_rotation_x = 1 << 3,
    freeze_rotation_y = 1 << 4,
    freeze_rotation_z = 1 << 5,
    freeze_position = freeze_position_x | freeze_position_y | freeze_position_z,
    freeze_rotation = freeze_rotation_x | freeze_rotation_y | freeze_rotation_z,
    freeze_all = freeze_position | freeze_rotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a) {
    return static_cast<RigidBodyConstraints>(~static_cast<std::uint8_t>(a) & 0x3f);
}
constexpr bool any(RigidBodyConstraints a) { return a != RigidBodyConstraints::none; }

/// A solid contact that has just begun, as one side sees it. The pointers are
/// valid during the callback only.
struct Collision {
    /// The other side's collider.
    Collider* collider = nullptr;
    /// The rigid body the other collider moves with, or null for a static one.
    RigidBody* rigid_body = nullptr;
    /// The deepest contact point, world units.
    Vec3 point{0.0f};
    /// Unit normal at the contact, pointing from the other side towards this one.
    Vec3 normal{0.0f};
    /// Velocity of the other side minus this side's at the contact point, just
    /// before the step that made the contact (metres per second).
    Vec3 relative_velocity{0.0f};
    /// Impulse the contact applied to this side during that step (newton-seconds).
    Vec3 impulse{0.0f};
};

/// The closest hit of a ray. The pointers are valid until the world changes.
struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;
    /// The body the collider moves with, or null for a static one.
    RigidBody* rigid_body = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    /// From the ray's origin to the point, world units.
    float distance = 0.0f;
};

}  // namespace engine
