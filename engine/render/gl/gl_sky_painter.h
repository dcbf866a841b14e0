#pragma once

#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/sky_picture.h"
#include "engine/render/veil_fold.h"

namespace engine {

struct CameraView;
struct RenderSettings;

/// The sky behind a camera's meshes, painted into a texture a margin wider than the view (see
/// SkyPicture) and drawn from it through the view's mapping onto it: the star cells'
/// trigonometry per pixel was a large part of a frame on a software rasteriser.
class GlSkyPainter {
public:
    GlSkyPainter();
    ~GlSkyPainter();
    GlSkyPainter(const GlSkyPainter&) = delete;
    GlSkyPainter& operator=(const GlSkyPainter&) = delete;

    /// Into the bound framebuffer, at the far plane: only pixels no mesh covered take it, tinted.
    void draw(const RenderSettings& settings, const CameraView& view, const Tint& tint);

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
