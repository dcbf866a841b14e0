#pragma once

#include <utility>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    /// Full size along each local axis, local units.
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& size) {
        size_ = size;
        shape_changed();
    }
    ShapeDesc shape() const override { return {.kind = ShapeKind::box, .size = size_}; }

private:
    Vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius) {
        radius_ = radius;
        shape_changed();
    }
    ShapeDesc shape() const override { return {.kind = ShapeKind::sphere, .radius = radius_}; }

private:
    float radius_ = 0.5f;
};

/// A round shape along one local axis; capsules and cylinders differ only in their ends.
class AxialCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius) {
        radius_ = radius;
        shape_changed();
    }
    float height() const { return height_; }
    void set_height(float height) {
        height_ = height;
        shape_changed();
    }
    Axis axis() const { return axis_; }
    void set_axis(Axis axis) {
        axis_ = axis;
        shape_changed();
    }
    ShapeDesc shape() const override {
        return {.kind = kind_, .radius = radius_, .height = height_, .axis = axis_};
    }

protected:
    AxialCollider(ShapeKind kind, float height, Axis axis) : kind_(kind), height_(height), axis_(axis) {}

private:
    ShapeKind kind_;
    float radius_ = 0.5f;
    float height_;
    Axis axis_;
};

/// A cylinder with half-sphere caps; the height counts the caps.
class CapsuleCollider final : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(ShapeKind::capsule, 2.0f, Axis::y) {}
};

/// A flat-ended cylinder: a wheel is one along z in this side-on game.
class CylinderCollider final : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(ShapeKind::cylinder, 1.0f, Axis::z) {}
};

/// The convex hull of a set of points: solid all through, so a fast body
/// that reaches inside it is pushed out the shortest way (ramps, wedges).
class ConvexCollider final : public Collider {
public:
    const std::vector<Vec3>& points() const { return points_; }
    void set_points(std::vector<Vec3> points) {
        points_ = std::move(points);
        shape_changed();
    }
    ShapeDesc shape() const override { return {.kind = ShapeKind::convex, .points = &points_}; }

private:
    std::vector<Vec3> points_;
};

/// Static triangles. Thin as paper: a wheel pressed hard into one can sink
/// through before the contact pushes back, so solid pieces want ConvexCollider. Under a rigid body it takes no part:
/// moving bodies need convex shapes.
class MeshCollider final : public Collider {
public:
    const MeshData& mesh() const { return mesh_; }
    void set_mesh(MeshData mesh) {
        mesh_ = std::move(mesh);
        shape_changed();
    }
    ShapeDesc shape() const override { return {.kind = ShapeKind::mesh, .mesh = &mesh_}; }

private:
    MeshData mesh_;
};

}  // namespace engine
