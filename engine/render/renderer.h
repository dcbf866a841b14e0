#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_frame.h"
#include "engine/render/ui_cover.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_item.h"

namespace engine {

class Camera;
class Engine;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderBackend;
class TransformAnimation;

/// The components of one kind the renderer knows, in the order they joined.
template <class T>
class RenderList {
public:
    void add(T* item) { items_.push_back(item); }
    void remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

/// Where the GL backend finds its font.
struct GlRenderOptions {
    /// Empty: the font find_font() chooses.
    std::filesystem::path ui_font;
    /// Where the baked font is kept between runs (see cached_font_atlas); empty: baked every run.
    std::filesystem::path cache_directory;
};

/// The engine's rendering module. Every frame (on_render) it moves transform
/// animations and particles by the frame's time, works out what each live
/// camera sees, and hands that to its backend: OpenGL on the desktop, or
/// nothing at all in headless runs, where the same frame is still worked out.
/// Add it before the scene is built, so components find it when they attach.
class Renderer : public EngineModule {
public:
    /// Draws nothing; animations, particles and the frame description still run.
    static std::unique_ptr<Renderer> create_null(Engine& engine);
    /// Draws with OpenGL 3.3 core. A context must be current on this thread for
    /// the renderer's whole life. Throws std::runtime_error when the font or a
    /// shader cannot be loaded (FontNotFound when there is no font at all).
    static std::unique_ptr<Renderer> create_gl(Engine& engine, const GlRenderOptions& options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    /// The drawable size in pixels; the front end sets it on start and on every resize.
    void set_surface_size(int width, int height);
    int surface_width() const { return width_; }
    int surface_height() const { return height_; }

    /// Textures the UI names for its sprites.
    void add_ui_texture(std::string name, TextureHandle texture);

    void on_render() override;

    /// The picture as last drawn, rows from the top; none without a GPU.
    std::optional<Bitmap> read_frame();
    /// Waits until the GPU has drawn everything asked for (benchmarks time frames with it).
    void finish();
    /// Where a world point shows through a camera, in window pixels from the top left.
    Vec2 world_to_screen(const Camera& camera, const Vec3& world_point) const;
    /// The camera's part of the window, in pixels from the bottom left.
    PixelRect pixel_rect(const Camera& camera) const;
    /// What the last frame drew (or would have drawn, headless). Headless, nobody draws the frame,
    /// so it is worked out only here, when asked for, from the scene as it stands.
    const RenderFrame& last_frame();

    RenderList<Camera>& cameras() { return cameras_; }
    RenderList<MeshRenderer>& mesh_renderers() { return mesh_renderers_; }
    RenderList<Light>& lights() { return lights_; }
    RenderList<ParticleSystem>& particle_systems() { return particle_systems_; }
    RenderList<TransformAnimation>& animations() { return animations_; }

private:
    Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);

    void advance(float scaled_seconds, float real_seconds);
    void describe_frame();
    void gather_lights();
    void gather_ui();
    /// Whether a camera drawn after the one at `index` of `live_cameras_` clears the colour over
    /// all of its rectangle: every pixel it drew would be painted over (the countdown's and the
    /// finish's shots over the follow camera).
    bool painted_over(std::size_t index, const PixelRect& rect) const;
    /// Meshes wholly under UI that lets nothing through are not drawn: the picture is the same.
    void leave_out_meshes_under_ui();

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    int width_ = 1280;
    int height_ = 720;
    std::map<std::string, TextureHandle, std::less<>> ui_textures_;
    TextureSolidityMap ui_solidity_;  // how solid each of those is, measured when first drawn
    UiCover ui_cover_;
    RenderFrame frame_;
    bool frame_pending_ = false;  // headless: a frame went by that nobody has described yet
    struct SceneMesh {
        MeshDraw draw;
        int layer;
        Vec3 centre;  // bounding sphere in world space
        float radius;
    };
    std::vector<Camera*> live_cameras_;    // this frame's drawing cameras, by depth
    std::vector<SceneMesh> scene_meshes_;  // every live renderer this frame, before each camera's culling
    std::vector<DrawItem> ui_items_;      // this frame's UI draw list; the frame's views point into it
    RenderList<Camera> cameras_;
    RenderList<MeshRenderer> mesh_renderers_;
    RenderList<Light> lights_;
    RenderList<ParticleSystem> particle_systems_;
    RenderList<TransformAnimation> animations_;
};

}  // namespace engine
