#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float pi = 3.14159265358979323846f;

/// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quat quat_from_euler(const Vec3& degrees);

/// Euler angles in degrees, each in [0, 360), of a rotation, in the z-x-y order.
Vec3 euler_from_quat(const Quat& rotation);

/// Angle in degrees wrapped into [0, 360).
float wrap_degrees(float degrees);

/// Rotation that looks along `forward` (+z) with its +y as close to `up` as it can be.
Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

}  // namespace engine
