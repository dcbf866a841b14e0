#pragma once

#include "engine/core/math.h"

namespace engine {

class Object;

enum class Space { world, self };

/// Position, rotation and scale of an object, relative to its parent. World
/// values are worked out through the parent chain when asked for, and kept
/// until this transform, one above it or its parent changes.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& position);
    void set_local_rotation(const Quat& rotation);
    void set_local_scale(const Vec3& scale);

    Vec3 position() const;
    Quat rotation() const;
    /// Product of the scales up the chain (exact for unrotated or uniform scales).
    Vec3 lossy_scale() const;
    void set_position(const Vec3& position);
    void set_rotation(const Quat& rotation);
    void set_position_and_rotation(const Vec3& position, const Quat& rotation);

    /// Degrees in [0, 360), applied z, then x, then y.
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
    void set_euler_angles(const Vec3& degrees) { set_rotation(quat_from_euler(degrees)); }
    void set_local_euler_angles(const Vec3& degrees) { set_local_rotation(quat_from_euler(degrees)); }

    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

    /// Moves by `offset`, read in world axes or in the object's own axes.
    void translate(const Vec3& offset, Space space = Space::self);
    /// Turns by Euler degrees about the world axes or the object's own axes.
    void rotate(const Vec3& degrees, Space space = Space::self);
    /// Turns the object so its +z points at `target` and its +y is as close to `world_up` as it can be.
    void look_at(const Vec3& target, const Vec3& world_up = Vec3(0, 1, 0));

    Vec3 transform_point(const Vec3& local_point) const;
    Vec3 inverse_transform_point(const Vec3& world_point) const;
    Vec3 transform_direction(const Vec3& local_direction) const { return rotation() * local_direction; }
    Mat4 local_to_world() const;
    /// position(), rotation() and lossy_scale() at once.
    void world_pose(Vec3& position, Quat& rotation, Vec3& scale) const;

    /// Counts the changes of this transform's own values (not its parents'),
    /// so mirrors such as the physics world can tell whether game code moved it.
    unsigned version() const { return version_; }
    /// Changes whenever the world pose changes after it was read (this transform's, a parent's or the
    /// parent itself changing): one who reads the pose, then this, can tell from it alone whether the
    /// pose moved since.
    unsigned world_version() const { return world_version_; }

private:
    friend class Object;

    const Transform* parent() const;
    void changed();
    /// The world pose is worked out again when next asked, here and below (a move or a new parent).
    void forget_world_pose();
    void work_out_world_pose() const;

    Object& owner_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
    unsigned version_ = 0;
    // The world pose as last worked out, with the same arithmetic as ever, while neither this transform
    // nor any above it has changed: a level's objects sit deep in its tree and are asked every frame.
    // Known here means known for every parent up the chain.
    mutable bool world_known_ = false;
    unsigned world_version_ = 0;
    mutable Vec3 world_position_{0.0f};
    mutable Quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 world_scale_{1.0f};
};

}  // namespace engine
