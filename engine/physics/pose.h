#pragma once

// Private: poses of objects as Bullet transforms, and telling whether game
// code moved an object since the physics world last looked.

#include <cstdint>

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

/// Changes whenever the object's transform or any parent's changes: a mix of
/// each transform's identity and change count up the chain. Cheap enough to
/// read for every body and static collider every step.
inline std::uint64_t pose_signature(const Object& object) {
    std::uint64_t signature = 0x9e3779b97f4a7c15ull;
    for (const Object* up = &object; up != nullptr; up = up->parent()) {
        const auto identity = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(up));
        signature ^= identity + up->transform().version() + (signature << 6) + (signature >> 2);
    }
    return signature;
}

}  // namespace engine::physics_detail
