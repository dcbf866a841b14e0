/*
 * Turns the camera's settings and its object's pose into matrices and viewport positions.
 * world_to_viewport_point goes through view_matrix and projection_matrix, so a change to either
 * moves its results too.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace engine {

void Camera::set_clip_planes(float near_metres, float far_metres) {
    // A zero near plane would spend the whole depth range on the first millimetre.
    near_clip_ = std::max(near_metres, 0.01f);
    // Measured from the near plane as already raised: (0, 0) gives 0.01 and 0.02, not an empty
    // depth range.
    far_clip_ = std::max(far_metres, near_clip_ + 0.01f);
}

bool Camera::sees_layer(int layer) const {
    // Shifting a 32-bit mask by a negative count or by 32 and more is undefined.
    if (layer < 0 || layer > 31) return false;
    return (culling_mask_ >> layer) & 1u;
}

Mat4 Camera::view_matrix() const {
    const Mat4 turn_back = glm::mat4_cast(glm::inverse(transform().rotation()));
    // glm::translate multiplies on the right, so points are moved first and turned afterwards.
    return glm::translate(turn_back, -transform().position());
}

Mat4 Camera::projection_matrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(field_of_view_), std::max(aspect, 1e-4f), near_clip_, far_clip_);
}

Vec3 Camera::world_to_viewport_point(const Vec3& world_point, float aspect) const {
    const Vec4 in_camera = view_matrix() * Vec4(world_point, 1.0f);
    const Vec4 clip = projection_matrix(aspect) * in_camera;
    // Points level with the camera have w near zero, which must not become a divisor.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    return Vec3(0.5f * (clip.x / w + 1.0f), 0.5f * (clip.y / w + 1.0f), in_camera.z);
}

void Camera::enter(Renderer& renderer) { renderer.cameras().add(this); }
void Camera::leave(Renderer& renderer) { renderer.cameras().remove(this); }

}  // namespace engine
