#pragma once

// Private: poses of objects as Bullet transforms, and telling whether game
// code moved an object since the physics world last looked.

#include <btBulletDynamicsCommon.h>

#include "engine/core/object.h"
#include "engine/physics/bullet_convert.h"

namespace engine::physics_detail {

/// World position and rotation of an object (its scale is left out).
inline btTransform world_pose(const Object& object) {
    Vec3 position, scale;
    Quat rotation;
    object.transform().world_pose(position, rotation, scale);
    return to_bt(position, rotation);
}

/// Reads the object's world pose and returns the mark it has now: it changes with any later move of
/// the object or of a parent, or a new parent (Transform::world_version), so two marks of a body or
/// static collider a step apart tell whether game code moved it.
inline unsigned pose_mark(const Object& object) {
    (void)object.transform().position();
    return object.transform().world_version();
}

/// Whether the object's world pose changed since `mark` was taken.
inline bool moved_since(const Object& object, unsigned mark) { return object.transform().world_version() != mark; }

}  // namespace engine::physics_detail
