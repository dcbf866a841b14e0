#include "engine/render/gl/gl_resources.h"

#include <algorithm>
#include <cstddef>
#include <vector>
#include <stdexcept>

#include "engine/render/mip_levels.h"

namespace engine {


GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : entries_) free(entry);
}

const GlMeshCache::Entry& GlMeshCache::get(const MeshHandle& mesh) {
    const auto found = entries_.find(mesh->id());
    if (found != entries_.end()) return found->second;

    Entry entry;
    entry.mesh = mesh;
    entry.index_count = static_cast<GLsizei>(mesh->indices().size());
    glGenVertexArrays(1, &entry.vertex_array);
    glGenBuffers(1, &entry.vertex_buffer);
    glGenBuffers(1, &entry.index_buffer);
    glBindVertexArray(entry.vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(MeshVertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    return entries_.emplace(mesh->id(), entry).first->second;
}

void GlMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::free(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertex_array);
    glDeleteBuffers(1, &entry.vertex_buffer);
    glDeleteBuffers(1, &entry.index_buffer);
}

namespace {

void upload_level(int index, const Bitmap& level) {
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.bytes().data());
}

GLuint upload(const Bitmap& bitmap, TextureWrap wrap, bool smooth) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: texture coordinate (0, 0) is the picture's bottom left.
    Bitmap level = upside_down(bitmap);
    upload_level(0, level);
    // The smaller levels are made here, not by glGenerateMipmap: a software rasteriser compiles
    // blit shaders for that on every run, a third of the time to the first frame.
    for (int index = 1; smooth && (level.width() > 1 || level.height() > 1); ++index) {
        level = half_size(level);
        upload_level(index, level);
    }
    const GLint repeat = wrap == TextureWrap::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat);
    if (smooth) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // No anisotropic filtering: a software rasteriser takes up to eight trilinear samples a
        // pixel for it, which halved the frame rate, while the side camera sees track and ground
        // too steeply for it to show.
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return name;
}

}  // namespace

GlTextureCache::GlTextureCache() { white_ = upload(Bitmap(1, 1, Rgba8{255, 255, 255, 255}), TextureWrap::repeat, false); }

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::get(const TextureHandle& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
    const auto found = entries_.find(texture->id());
    if (found != entries_.end()) return found->second.name;
    const GLuint name = upload(texture->bitmap(), texture->wrap(), texture->smooth());
    // The driver holds its own copy now; a painted image is painted again should anything ask for it.
    texture->let_go_of_pixels();
    entries_.emplace(texture->id(), Entry{name, texture});
    return name;
}

void GlTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
