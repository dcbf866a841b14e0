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

/// Where a camera with a full-screen pass draws first: a colour and a depth
/// texture the size of the window.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    /// Binds it for drawing, remade first when the size changed.
    void bind(int width, int height);
    GLuint colour() const { return colour_; }
    GLuint depth() const { return depth_; }

private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
