#pragma once

#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "engine/render/gl/gl_program.h"

namespace engine {

struct CameraView;
struct RenderSettings;

/// The sky behind a camera's meshes. Its gradient, stars and moon depend only on which way the
/// camera looks, not where it stands, so they are worked out into a texture when the view turns,
/// the lens or the sky changes, and otherwise copied: the star cells' trigonometry per pixel was
/// a large part of a frame on a software rasteriser, and a following side camera never turns.
class GlSkyPainter {
public:
    GlSkyPainter();
    ~GlSkyPainter();
    GlSkyPainter(const GlSkyPainter&) = delete;
    GlSkyPainter& operator=(const GlSkyPainter&) = delete;

    /// Into the bound framebuffer, at the far plane: only pixels no mesh covered take it.
    void draw(const RenderSettings& settings, const CameraView& view);

private:
    /// What the sky's picture depends on; a new one repaints it.
    struct Key {
        Mat4 inverse_direction_projection{0.0f};
        Vec3 top{0.0f}, horizon{0.0f}, moon_direction{0.0f}, moon_colour{0.0f};
        float stars = 0.0f, moon_cosine = 0.0f;
        int width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };

    void paint(const Key& key);

    GlProgram sky_;
    GlProgram copy_;
    GLuint empty_vertex_array_ = 0;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    Key painted_;
};

}  // namespace engine
