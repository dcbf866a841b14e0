/*
 * Keeps each transform's local position, rotation and scale, and works the world pose out from
 * them when it is read. The local setters store a value and call changed(), which drops the kept
 * world pose here and in the children below. A reader that finds no kept pose rebuilds it,
 * climbing through the parents as far as needed. The world setters turn their argument into the
 * parent's space and end in the local setters, so both kinds of change take one path.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine {

namespace {

// An axis with a zero divisor gives 0 instead of infinity or NaN: (6, 4, 2) by (2, 0, 1) gives (3,
// 0, 2).
Vec3 safe_divide(const Vec3& value, const Vec3& by) {
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return Vec3(divide(value.x, by.x), divide(value.y, by.y), divide(value.z, by.z));
}

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

/// A transform's place in the world.
Pose world_pose_of(const Transform& transform) {
    Pose pose;
    transform.world_pose(pose.position, pose.rotation, pose.scale);
    return pose;
}

/// A world point in the space of a pose.
Vec3 into_pose(const Vec3& point, const Pose& pose) {
    // Undoes a pose in the reverse order of its making: offset, rotation, then scale. With an
    // unrotated pose at x = 10 and scale 2, world x = 14 becomes 2.
    return safe_divide(glm::inverse(pose.rotation) * (point - pose.position), pose.scale);
}

}  // namespace

const Transform* Transform::parent() const {
    const Object* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::changed() {
    ++version_;
    forget_world_pose();
}

void Transform::forget_world_pose() {
    // Below a transform whose pose is not known none is known either, so the walk stops there.
    if (!world_known_) return;
    world_known_ = false;
    // Once per read pose is enough: a pose not read since the last change has moved for its readers already.
    ++world_version_;
    for (Object* child : owner_.children()) child->transform().forget_world_pose();
}

void Transform::work_out_world_pose() const {
    const Transform* up = parent();
    if (!up) {
        world_position_ = local_position_;
        world_rotation_ = local_rotation_;
        world_scale_ = local_scale_;
    } else {
        // Parents are settled first, so a known pose means every pose above is known too;
        // forget_world_pose() relies on that when it stops early.
        if (!up->world_known_) up->work_out_world_pose();
        world_position_ = up->world_position_ + up->world_rotation_ * (up->world_scale_ * local_position_);
        world_rotation_ = up->world_rotation_ * local_rotation_;
        world_scale_ = up->world_scale_ * local_scale_;
    }
    world_known_ = true;
}

void Transform::set_local_position(const Vec3& position) {
    local_position_ = position;
    changed();
}

void Transform::set_local_rotation(const Quat& rotation) {
    local_rotation_ = glm::normalize(rotation);
    changed();
}

void Transform::set_local_scale(const Vec3& scale) {
    local_scale_ = scale;
    changed();
}

Vec3 Transform::position() const {
    if (!world_known_) work_out_world_pose();
    return world_position_;
}

Quat Transform::rotation() const {
    if (!world_known_) work_out_world_pose();
    return world_rotation_;
}

Vec3 Transform::lossy_scale() const {
    if (!world_known_) work_out_world_pose();
    return world_scale_;
}

void Transform::set_position(const Vec3& position) {
    const Transform* up = parent();
    if (!up) {
        set_local_position(position);
        return;
    }
    set_local_position(into_pose(position, world_pose_of(*up)));
}

void Transform::set_rotation(const Quat& rotation) {
    const Transform* up = parent();
    set_local_rotation(up ? glm::inverse(up->rotation()) * rotation : rotation);
}

void Transform::set_position_and_rotation(const Vec3& position, const Quat& rotation) {
    const Transform* up = parent();
    if (!up) {
        set_local_position(position);
        set_local_rotation(rotation);
        return;
    }
    // The arithmetic of set_position() and set_rotation().
    const Pose up_pose = world_pose_of(*up);
    // The parent's pose was copied once, and setting this transform's own values does not alter
    // it. version_ rises by two here.
    set_local_position(into_pose(position, up_pose));
    set_local_rotation(glm::inverse(up_pose.rotation) * rotation);
}

void Transform::translate(const Vec3& offset, Space space) {
    const Transform* up = parent();
    if (!up) {
        set_local_position(local_position_ + (space == Space::self ? local_rotation_ * offset : offset));
        return;
    }
    // The parent's pose gives this one's and takes the new position back, with the same arithmetic as
    // position(), rotation() and set_position().
    const Pose up_pose = world_pose_of(*up);
    const Vec3 position = up_pose.position + up_pose.rotation * (up_pose.scale * local_position_);
    // Only the rotation is applied to a self offset, so its length stays in world units: under an
    // unrotated parent of scale 2, an offset of (1, 0, 0) changes the local x by 0.5.
    const Vec3 moved = position + (space == Space::self ? (up_pose.rotation * local_rotation_) * offset : offset);
    set_local_position(into_pose(moved, up_pose));
}

void Transform::rotate(const Vec3& degrees, Space space) {
    const Quat turn = quat_from_euler(degrees);
    const Transform* up = parent();
    if (space == Space::self || !up) {
        // A turn on the right is about the object's own axes, on the left about the outer ones,
        // which without a parent are the world's.
        set_local_rotation(space == Space::self ? local_rotation_ * turn : turn * local_rotation_);
        return;
    }
    // The arithmetic of rotation() and set_rotation().
    const Quat up_rotation = up->rotation();
    set_local_rotation(glm::inverse(up_rotation) * (turn * (up_rotation * local_rotation_)));
}

void Transform::look_at(const Vec3& target, const Vec3& world_up) {
    const Vec3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(direction) < 1e-6f) return;
    set_rotation(look_rotation(direction, world_up));
}

Vec3 Transform::transform_point(const Vec3& local_point) const {
    return position() + rotation() * (lossy_scale() * local_point);
}

Vec3 Transform::inverse_transform_point(const Vec3& world_point) const {
    // Undoes transform_point(), save that an axis with zero world scale comes back as 0.
    return into_pose(world_point, Pose{position(), rotation(), lossy_scale()});
}

void Transform::world_pose(Vec3& position, Quat& rotation, Vec3& scale) const {
    if (!world_known_) work_out_world_pose();
    position = world_position_;
    rotation = world_rotation_;
    scale = world_scale_;
}

Mat4 Transform::local_to_world() const {
    Vec3 position, scale;
    Quat rotation;
    world_pose(position, rotation, scale);
    // Scale acts first on a point, then rotation, then translation, as in transform_point().
    Mat4 matrix = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(matrix, scale);
}

}  // namespace engine
