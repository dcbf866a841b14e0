#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// Triangles in the object's own space, shared between renderers. Front faces
/// are those whose corners run so that (b − a) × (c − a) points out of the shape.
class Mesh {
public:
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    /// Three per triangle.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangle_count() const { return indices_.size() / 3; }
    Vec3 bounds_min() const { return bounds_min_; }
    Vec3 bounds_max() const { return bounds_max_; }
    /// Unique for the life of the program; backends key their GPU copies by it.
    std::uint64_t id() const { return id_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Vec3 bounds_min_{0.0f};
    Vec3 bounds_max_{0.0f};
    std::uint64_t id_;
};

using MeshHandle = std::shared_ptr<const Mesh>;

}  // namespace engine
