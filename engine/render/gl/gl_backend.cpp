#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/font_atlas_cache.h"
#include "engine/render/gl/gl_fog.h"
#include "engine/render/gl/gl_particle_painter.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/gl_sky_painter.h"
#include "engine/render/gl/gl_ui_painter.h"
#include "engine/render/material.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_cover.h"

namespace engine {

namespace {

// Unused GPU copies are looked for this often, in frames: two seconds at 60 frames per second.
constexpr int sweep_interval_frames = 120;

void require_gl_3_3() {
    if (epoxy_gl_version() < 33) {
        throw std::runtime_error("OpenGL 3.3 or newer is needed; this context offers " +
                                 std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10));
    }
}

class GlBackend final : public RenderBackend {
public:
    explicit GlBackend(const GlRenderOptions& options)
        : ui_(cached_font_atlas(options.ui_font, options.cache_directory)) {}

    ~GlBackend() override {
        for (GLsync fence : frame_fences_) {
            if (fence) glDeleteSync(fence);
        }
    }

    bool draws() const override { return true; }

    void draw(const RenderFrame& frame, const UiTextureMap& ui_textures) override {
        if (++frames_since_sweep_ >= sweep_interval_frames) {
            frames_since_sweep_ = 0;
            meshes_.sweep();
            textures_.sweep();
        }
        wait_for_last_frame();
        width_ = frame.width;
        height_ = frame.height;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, frame.width, frame.height);
        glDepthMask(GL_TRUE);
        // The overlay's veils are not drawn: everything under them is drawn tinted by them.
        const Tint& tint = frame.under_overlay_veils;
        clear_colour(Vec3(0.0f), tint);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const CameraView& view : frame.views) draw_view(frame, view, ui_textures, tint);
        ui_.draw(frame.overlay_ui, frame.overlay_ui_solids, frame.width, frame.height, textures_, ui_textures,
                 UiTints{Tint{}, &frame.overlay_ui_tints});
        ui_.end_frame();
        frame_fences_[next_fence_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }

    std::optional<Bitmap> read_frame() override {
        if (width_ <= 0 || height_ <= 0) return std::nullopt;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        Bitmap bottom_up(width_, height_);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.bytes().data());
        Bitmap picture = upside_down(bottom_up);
        // The window has no use for alpha; a PNG should not show it.
        for (std::size_t i = 3; i < picture.bytes().size(); i += 4) picture.bytes()[i] = 255;
        return picture;
    }

    void finish() override { glFinish(); }

private:
    /// At most two frames in flight (one drawn while the next is described): a driver left to
    /// queue frames faster than it draws them (a software one, with nothing pacing the swaps)
    /// holds every queued frame in memory.
    void wait_for_last_frame() {
        next_fence_ = (next_fence_ + 1) % frame_fences_.size();
        GLsync& fence = frame_fences_[next_fence_];
        if (!fence) return;
        constexpr GLuint64 one_second_ns = 1'000'000'000;
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, one_second_ns);
        glDeleteSync(fence);
        fence = nullptr;
    }

    static void clear_colour(const Vec3& colour, const Tint& tint) {
        const Vec3 c = tint.apply(colour);
        glClearColor(c.r, c.g, c.b, 1.0f);
    }

    void draw_view(const RenderFrame& frame, const CameraView& view, const UiTextureMap& ui_textures,
                   const Tint& tint) {
        const Camera& camera = *view.camera;
        const CameraClear clear = camera.clear();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const PixelRect& rect = view.rect;
        glViewport(rect.x, rect.y, rect.width, rect.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.x, rect.y, rect.width, rect.height);
        glDepthMask(GL_TRUE);
        switch (clear) {
        case CameraClear::sky:
            // The sky comes after the meshes, only where they left the depth cleared.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::solid_colour: {
            clear_colour(Vec3(camera.background_colour()), tint);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::depth_only:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::nothing:
            break;
        }
        hide_under_ui(frame, rect);
        const GlFog fog = fog_of(camera);
        draw_meshes(frame, view, view.meshes, fog, tint, false);
        if (clear == CameraClear::sky) draw_sky_around_ui(frame, view, tint);
        // After the sky, which would paint over them where no opaque mesh stands behind.
        draw_meshes(frame, view, view.translucent_meshes, fog, tint, true);
        particles_.draw(view, fog, tint);
        glDisable(GL_SCISSOR_TEST);
        ui_.draw(view.ui, no_solids_, frame.width, frame.height, textures_, ui_textures, UiTints{tint});
    }

    /// The sky only around the largest rectangle the UI hides: there the depth test would turn away
    /// each of its pixels in turn.
    void draw_sky_around_ui(const RenderFrame& frame, const CameraView& view, const Tint& tint) {
        const PixelRect* hole = largest(frame.hidden_by_ui);
        if (hole == nullptr) {
            sky_.draw(frame.settings, view, tint);
            return;
        }
        const PixelRectPieces pieces = pieces_outside(view.rect, *hole);
        for (int i = 0; i < pieces.count; ++i) {
            const PixelRect& piece = pieces.rects[static_cast<std::size_t>(i)];
            glScissor(piece.x, piece.y, piece.width, piece.height);
            sky_.draw(frame.settings, view, tint);
        }
        glScissor(view.rect.x, view.rect.y, view.rect.width, view.rect.height);
    }

    /// Where the UI hides the picture, the nearest depth: every mesh, the sky and the particles fail
    /// the depth test there before a fragment is shaded.
    void hide_under_ui(const RenderFrame& frame, const PixelRect& view_rect) {
        if (frame.hidden_by_ui.empty()) return;
        glClearDepth(0.0);
        for (const PixelRect& hidden : frame.hidden_by_ui) {
            const PixelRect in_view = overlap(hidden, view_rect);
            if (in_view.width <= 0 || in_view.height <= 0) continue;
            glScissor(in_view.x, in_view.y, in_view.width, in_view.height);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glClearDepth(1.0);
        glScissor(view_rect.x, view_rect.y, view_rect.width, view_rect.height);
    }

    void draw_meshes(const RenderFrame& frame, const CameraView& view, const std::vector<MeshDraw>& meshes,
                     const GlFog& fog, const Tint& tint, bool translucent) {
        if (meshes.empty()) return;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        if (translucent) {
            // Tested against the depth but never writing it: a translucent mesh hides nothing.
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        } else {
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // A left-handed view turns the outward-facing corners of front faces clockwise on screen.
        glFrontFace(GL_CW);
        glActiveTexture(GL_TEXTURE0);
        const bool lamps = frame.lights.point_count > 0;
        ++view_stamp_;
        const GlProgram* current = nullptr;
        for (const MeshDraw& draw : meshes) {
            const Material& material = *draw.material;
            const TextureHandle texture = material.texture("_MainTex");
            const bool textured = texture && texture->width() > 0 && texture->height() > 0;
            SurfaceProgram& surface = surface_program(lamps, textured);
            if (&surface.program != current) {
                current = &surface.program;
                surface.program.use();
                if (surface.view_stamp != view_stamp_) {
                    surface.view_stamp = view_stamp_;
                    set_view_uniforms(surface.program, frame, view, fog, tint);
                }
            }
            GlProgram& program = surface.program;
            program.set("u_model", draw.model);
            program.set("u_normal_matrix", glm::transpose(glm::inverse(glm::mat3(draw.model))));
            program.set("u_colour", material.color("_Color"));
            program.set("u_emission", tint.apply(Vec3(material.color("_EmissionColor"))));
            program.set("u_lit", material.shader() == ShaderKind::lit ? 1 : 0);
            if (textured) {
                const Vec2 scale = material.texture_scale("_MainTex");
                const Vec2 offset = material.texture_offset("_MainTex");
                program.set("u_uv_transform", Vec4(scale, offset));
                glBindTexture(GL_TEXTURE_2D, textures_.get(texture));
            }
            const GlMeshCache::Entry& mesh = meshes_.get(draw.mesh);
            glBindVertexArray(mesh.vertex_array);
            glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    /// What every mesh of a view shares: the camera, the ambient, the lights, the fog and the tint.
    static void set_view_uniforms(GlProgram& program, const RenderFrame& frame, const CameraView& view,
                                  const GlFog& fog, const Tint& tint) {
        program.set("u_tint", tint.packed());
        program.set("u_view_projection", view.projection * view.view);
        program.set("u_camera_position", view.camera->transform().position());
        program.set("u_ambient_sky", frame.settings.ambient_sky);
        program.set("u_ambient_ground", frame.settings.ambient_ground);
        const LightSet& lights = frame.lights;
        program.set("u_has_sun", lights.has_directional ? 1 : 0);
        program.set("u_sun_direction", lights.direction);
        program.set("u_sun_colour", lights.directional_colour);
        // A full highlight is a quarter of the sun, tinted like the light.
        program.set("u_sun_shine", lights.directional_colour * (0.25f * tint.keep));
        program.set("u_point_count", static_cast<int>(lights.point_count));
        static constexpr const char* positions[] = {"u_point_position[0]", "u_point_position[1]", "u_point_position[2]",
                                                    "u_point_position[3]"};
        static constexpr const char* colours[] = {"u_point_colour[0]", "u_point_colour[1]", "u_point_colour[2]",
                                                  "u_point_colour[3]"};
        static constexpr const char* ranges[] = {"u_point_range[0]", "u_point_range[1]", "u_point_range[2]",
                                                 "u_point_range[3]"};
        for (std::size_t i = 0; i < lights.point_count; ++i) {
            program.set(positions[i], lights.points[i].position);
            program.set(colours[i], lights.points[i].colour * tint.keep);
            program.set(ranges[i], lights.points[i].range);
        }
        // The shader scales its light by the tint's keep; what it adds or mixes in comes tinted.
        GlFog tinted_fog = fog;
        tinted_fog.colour = Vec4(tint.apply(Vec3(fog.colour)), fog.colour.a);
        set_fog_uniforms(program, tinted_fog);
        program.set("u_texture", 0);
    }

    struct SurfaceProgram {
        SurfaceProgram(bool lamps, bool textured)
            : program(lamps ? "lamp surface" : "surface", gl_shaders::surface_vertex.c_str(),
                      gl_shaders::surface_fragment(lamps, textured).c_str()) {}
        GlProgram program;
        /// The draw_meshes call that last set its view's uniforms.
        std::uint64_t view_stamp = 0;
    };

    /// Each made the first time a mesh needs it: most scenes have no point lights.
    SurfaceProgram& surface_program(bool lamps, bool textured) {
        std::optional<SurfaceProgram>& slot = surfaces_[(lamps ? 2 : 0) + (textured ? 1 : 0)];
        if (!slot) slot.emplace(lamps, textured);
        return *slot;
    }

    /// Lamps or not, textured or not.
    std::array<std::optional<SurfaceProgram>, 4> surfaces_;
    std::uint64_t view_stamp_ = 0;
    GlSkyPainter sky_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlParticlePainter particles_;
    GlUiPainter ui_;
    /// The cameras' own UI lists are small: they are drawn whole.
    const std::vector<UiSolid> no_solids_;
    int width_ = 0;
    int height_ = 0;
    int frames_since_sweep_ = 0;
    std::array<GLsync, 2> frame_fences_{};
    std::size_t next_fence_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> make_gl_backend(const GlRenderOptions& options) {
    require_gl_3_3();
    return std::make_unique<GlBackend>(options);
}

}  // namespace engine
