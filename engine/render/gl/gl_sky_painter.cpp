/*
 * Paints the sky into a texture with one shader and copies that texture behind a camera's meshes
 * with another. Each draw works out the picture it needs and repaints only when the one held in
 * painted_ no longer serves. The texture's size and contents follow painted_, so the view's
 * mapping has to be taken from it after any repaint.
 */
#include "engine/render/gl/gl_sky_painter.h"

#include "engine/render/gl/gl_shaders.h"
#include "engine/render/render_frame.h"

namespace engine {

GlSkyPainter::GlSkyPainter()
    : sky_("sky", gl_shaders::fullscreen_vertex, gl_shaders::sky_fragment),
      copy_("sky copy", gl_shaders::sky_copy_vertex, gl_shaders::sky_copy_fragment.c_str()) {
    glGenVertexArrays(1, &empty_vertex_array_);
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &texture_);
}

GlSkyPainter::~GlSkyPainter() {
    glDeleteTextures(1, &texture_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteVertexArrays(1, &empty_vertex_array_);
}

void GlSkyPainter::draw(const RenderSettings& settings, const CameraView& view, const Tint& tint) {
    const SkyPicture wanted = SkyPicture::of(settings, view);
    if (!painted_.serves(wanted, view)) paint(wanted);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(view.rect.x, view.rect.y, view.rect.width, view.rect.height);
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1.0, so GL_LESS would reject it where the depth buffer still
    // holds a clear value of 1.0.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    copy_.use();
    copy_.set("u_sky", 0);
    copy_.set("u_tint", tint.packed());
    copy_.set("u_view_to_sky", painted_.from_view(view));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The core profile needs a vertex array bound even though the shader makes its corners from
    // gl_VertexID alone: (0, 0), (2, 0) and (0, 2), or -1 to 3 in clip space.
    glBindVertexArray(empty_vertex_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void GlSkyPainter::paint(const SkyPicture& key) {
    // Compared before painted_ is replaced, so storage is made anew only for another size.
    if (key.width != painted_.width || key.height != painted_.height) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, key.width, key.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Between paintings the view turns by fractions of a pixel: the sky follows smoothly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    painted_ = key;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, key.width, key.height);
    // A scissor rectangle left over from the window would cut the picture short.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    sky_.use();
    sky_.set("u_inverse_view_projection", glm::inverse(key.direction_projection));
    sky_.set("u_sky_top", key.top);
    sky_.set("u_sky_horizon", key.horizon);
    sky_.set("u_stars", key.stars);
    sky_.set("u_moon_direction", key.moon_direction);
    sky_.set("u_moon_cosine", key.moon_cosine);
    sky_.set("u_moon_colour", key.moon_colour);
    glBindVertexArray(empty_vertex_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_SCISSOR_TEST);
}

}  // namespace engine
