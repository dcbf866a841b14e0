#include "engine/core/math.h"

#include <cmath>

namespace engine {

namespace {

Quat axis_angle(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

}  // namespace

Quat quat_from_euler(const Vec3& degrees) {
    // Applied z first, so z is the rightmost factor.
    return axis_angle(degrees.y, Vec3(0, 1, 0)) * axis_angle(degrees.x, Vec3(1, 0, 0)) *
           axis_angle(degrees.z, Vec3(0, 0, 1));
}

Vec3 euler_from_quat(const Quat& rotation) {
    // For R = Ry·Rx·Rz: m12 = −sin x, m02/m22 = tan y, m10/m11 = tan z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };
    const float sin_x = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sin_x);
    float y = 0.0f;
    float z = 0.0f;
    // Near ±90° about x, y and z turn about the same axis; put it all on y.
    if (std::abs(sin_x) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return Vec3(wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)), wrap_degrees(glm::degrees(z)));
}

float wrap_degrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round back up to exactly 360.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 z = forward / length;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any right vector perpendicular to it will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace engine
