/*
 * Converts vectors, rotations and poses component by component, casting between the engine's float
 * and Bullet's btScalar, whose width depends on how Bullet is built.
 */
#pragma once

// Private: conversions between the engine's maths types and Bullet's.

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace engine::physics_detail {

inline btVector3 to_bt(const Vec3& v) { return {btScalar(v.x), btScalar(v.y), btScalar(v.z)}; }
inline btQuaternion to_bt(const Quat& q) { return {btScalar(q.x), btScalar(q.y), btScalar(q.z), btScalar(q.w)}; }
inline btTransform to_bt(const Vec3& position, const Quat& rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

inline Vec3 from_bt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
// The engine's quaternion takes w first, Bullet's takes it last.
inline Quat from_bt(const btQuaternion& q) { return {float(q.w()), float(q.x()), float(q.y()), float(q.z())}; }

}  // namespace engine::physics_detail
