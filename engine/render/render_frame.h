#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/veil_fold.h"

namespace engine {

class Camera;
class Material;
class ParticleSystem;
struct DrawItem;

/// A rectangle of the window in pixels from its bottom left, as GL counts them.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

struct MeshDraw {
    MeshHandle mesh;
    const Material* material;
    Mat4 model;
};

struct PointLightDraw {
    Vec3 position;
    /// Colour × intensity.
    Vec3 colour;
    float range;
};

/// The lights every camera uses this frame.
struct LightSet {
    static constexpr std::size_t max_point_lights = 4;

    bool has_directional = false;
    /// The way the light travels.
    Vec3 direction{0.0f, -1.0f, 0.0f};
    Vec3 directional_colour{0.0f};
    std::array<PointLightDraw, max_point_lights> points{};
    std::size_t point_count = 0;
};

/// What one camera draws, in order: its opaque meshes, the sky, its translucent
/// meshes, its particles, its full-screen pass, then the UI canvases it renders.
struct CameraView {
    const Camera* camera;
    Mat4 view;
    Mat4 projection;
    PixelRect rect;
    /// Meshes whose material's "_Color" is opaque (alpha 1 or more), nearest first.
    std::vector<MeshDraw> meshes;
    /// Meshes whose "_Color" alpha is below 1, farthest first: blended over what is behind them,
    /// hidden by opaque meshes in front, never hiding one another.
    std::vector<MeshDraw> translucent_meshes;
    std::vector<const ParticleSystem*> particles;
    std::vector<const DrawItem*> ui;
};

/// An item of a UI list, by its place in the list, and the window pixels it hides whole.
struct UiSolid {
    std::size_t item = 0;
    PixelRect rect;
};

/// Everything the backend draws for one frame; the renderer fills it from the
/// scene the same way for every backend, so headless runs see what would show.
struct RenderFrame {
    int width = 0;
    int height = 0;
    RenderSettings settings;
    LightSet lights;
    std::vector<CameraView> views;
    /// UI drawn over everything, after the last camera.
    std::vector<const DrawItem*> overlay_ui;
    /// Parts of the window where that UI lets nothing of the cameras' pictures be seen, in the
    /// window's pixels: the cameras may leave them undrawn.
    std::vector<PixelRect> hidden_by_ui;
    /// The overlay UI's items drawn with no see-through part, each with the window pixels (from the
    /// bottom left) it fills whole: what the items before it leave unseen there need not be blended.
    std::vector<UiSolid> overlay_ui_solids;
    /// What the overlay's veils lay on everything drawn before them (the cameras, their UI and the
    /// overlay's earlier items). A backend that folds them in does not draw the veils (veil_fold.h).
    Tint under_overlay_veils;
    /// For each overlay item, the tint of the overlay's veils after it.
    std::vector<Tint> overlay_ui_tints;
};

}  // namespace engine
