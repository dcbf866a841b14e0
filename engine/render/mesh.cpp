/*
 * Checks a mesh's triangles on construction, then works out its bounding box and gives it an id
 * from a counter shared by the whole program. Ids start at 1, and the atomic counter keeps them
 * distinct across threads.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <stdexcept>

namespace engine {

namespace {

std::uint64_t next_mesh_id() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(next_mesh_id()) {
    if (indices_.size() % 3 != 0) throw std::invalid_argument("mesh indices must come in threes");
    for (const std::uint32_t index : indices_) {
        // With 4 vertices, index 3 passes and 4 throws.
        if (index >= vertices_.size()) throw std::invalid_argument("mesh index past the last vertex");
    }
    if (!vertices_.empty()) {
        // Starting from the first vertex rather than zero keeps the origin out of the box; an
        // empty mesh leaves both corners at zero.
        bounds_min_ = bounds_max_ = vertices_.front().position;
        for (const MeshVertex& vertex : vertices_) {
            bounds_min_ = glm::min(bounds_min_, vertex.position);
            bounds_max_ = glm::max(bounds_max_, vertex.position);
        }
    }
}

}  // namespace engine
