#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

/// GPU copies of meshes, made on first use and freed once the mesh itself is gone.
class GlMeshCache {
public:
    struct Entry {
        GLuint vertex_array = 0;
        GLuint vertex_buffer = 0;
        GLuint index_buffer = 0;
        GLsizei index_count = 0;
        std::weak_ptr<const Mesh> mesh;
    };

    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    const Entry& get(const MeshHandle& mesh);
    /// Frees the copies of meshes nobody holds any more.
    void sweep();

private:
    static void free(Entry& entry);
    std::unordered_map<std::uint64_t, Entry> entries_;
};

/// GPU copies of textures, the same way; plus a white texel for untextured draws.
class GlTextureCache {
public:
    GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    /// The texture's copy, or the white texel for none.
    GLuint get(const TextureHandle& texture);
    GLuint white() const { return white_; }
    void sweep();

private:
    struct Entry {
        GLuint name = 0;
        std::weak_ptr<const Texture> texture;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace engine
