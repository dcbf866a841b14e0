#pragma once

// Private: the closest-hit ray cast with layer and trigger filters.

#include <optional>

#include <btBulletCollisionCommon.h>

#include "engine/physics/physics_types.h"

namespace engine::physics_detail {

std::optional<RaycastHit> closest_hit(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                      float length, std::uint32_t layer_mask, bool hit_triggers);

}  // namespace engine::physics_detail
