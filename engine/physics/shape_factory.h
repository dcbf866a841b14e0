#pragma once

// Private: Bullet shapes for collider descriptions.

#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"

namespace engine::physics_detail {

/// The shape of `desc` with the object's scale applied; its user pointer names `owner`.
std::unique_ptr<BuiltShape> build_shape(const ShapeDesc& desc, const Vec3& scale, Collider& owner);

}  // namespace engine::physics_detail
