#pragma once

#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/sky_picture.h"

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
    void paint(const SkyPicture& picture);

    GlProgram sky_;
    GlProgram copy_;
    GLuint empty_vertex_array_ = 0;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    SkyPicture painted_;
};

}  // namespace engine
