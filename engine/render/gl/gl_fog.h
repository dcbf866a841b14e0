#pragma once

#include "engine/core/math.h"

namespace engine {

class Camera;
class GlProgram;

/// A camera's depth fog, drawn by the mesh and particle shaders themselves rather
/// than by a full-screen pass over a copy of the picture: the same look without
/// the offscreen round trip, which cost most of a frame on a software rasteriser.
struct GlFog {
    bool on = false;
    Vec4 colour{0.0f};
    float start = 0.0f;
    float density = 0.0f;
    Vec3 eye{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
};

/// The fog a camera asks for: a "depth_fog" image effect with the depth texture on;
/// other image effects leave the picture as it is.
GlFog fog_of(const Camera& camera);

/// Sets the "u_fog…" uniforms of a program built with the fog functions; the program is in use.
void set_fog_uniforms(GlProgram& program, const GlFog& fog);

}  // namespace engine
