/*
 * Reads a camera's fog settings into a plain value and passes such a value to a shader program.
 */
#include "engine/render/gl/gl_fog.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/material.h"

namespace engine {

// A missing effect, another shader or a disabled depth texture gives the default value, whose fog
// is off. The forward direction is normalised to unit length.
GlFog fog_of(const Camera& camera) {
    const Material* effect = camera.image_effect().get();
    if (!effect || effect->shader() != ShaderKind::depth_fog || !camera.depth_texture()) return GlFog{};
    return GlFog{true,
                 effect->color("_FogColor"),
                 effect->number("_FogStart"),
                 effect->number("_FogDensity"),
                 camera.transform().position(),
                 glm::normalize(camera.transform().forward())};
}

// Sets the values even when fog is off, since uniforms keep what an earlier camera left.
void set_fog_uniforms(GlProgram& program, const GlFog& fog) {
    program.set("u_fog", fog.on ? 1 : 0);
    program.set("u_fog_colour", fog.colour);
    program.set("u_fog_start", fog.start);
    program.set("u_fog_density", fog.density);
    program.set("u_fog_eye", fog.eye);
    program.set("u_fog_forward", fog.forward);
}

}  // namespace engine
