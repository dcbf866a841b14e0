#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/gl/gl_program.h"
#include "engine/render/render_frame.h"

namespace engine {

struct GlFog;

/// Draws a camera's particles as soft round quads facing it, one instance per
/// particle, after the solid meshes and without writing depth, fogged by their own depth.
class GlParticlePainter {
public:
    GlParticlePainter();
    ~GlParticlePainter();
    GlParticlePainter(const GlParticlePainter&) = delete;
    GlParticlePainter& operator=(const GlParticlePainter&) = delete;

    /// `tint`: the veils drawn later (veil_fold.h).
    void draw(const CameraView& view, const GlFog& fog, const Tint& tint);

private:
    GlProgram program_;
    GLuint vertex_array_ = 0;
    GLuint corner_buffer_ = 0;
    GLuint instance_buffer_ = 0;
    std::vector<Vec4> instances_;  // per particle: centre and size, then colour
};

}  // namespace engine
