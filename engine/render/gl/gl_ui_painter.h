#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_text_layouts.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/render_backend.h"
#include "engine/render/veil_fold.h"

namespace engine {

/// Draws the UI's draw items over what the cameras drew: sprites and plain
/// rectangles, and text from the baked font, each cut to its clip rectangle.
/// Veils over the whole screen may be folded into the tints of what lies under them (veil_fold.h),
/// and where an item lets nothing through, what was to be drawn under it is not drawn at all.
/// The tint each item of a list is drawn with: `all` for every item, or one per item, with the
/// list's veils folded into them and not drawn.
struct UiTints {
    Tint all;
    const std::vector<Tint>* per_item = nullptr;
};

class GlUiPainter {
public:
    explicit GlUiPainter(FontAtlas font);
    ~GlUiPainter();
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;

    /// Window pixels; `height` is needed to turn clip rectangles into GL's bottom-up scissor boxes.
    /// `solids` names the items of `items` that hide what is under them, and where (may be empty).
    void draw(const std::vector<const DrawItem*>& items, const std::vector<UiSolid>& solids, int width, int height,
              GlTextureCache& textures, const UiTextureMap& ui_textures, const UiTints& tints);
    /// After the frame's last draw.
    void end_frame() { layouts_.end_frame(); }

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec4 colour;
        /// Later items nearer: see hide_under_solids.
        float depth;
    };
    enum class Look { sprite, plain, text };
    struct Batch {
        GLuint texture = 0;
        Look look = Look::sprite;
        UiRect clip;
        /// Plain colour that lets nothing through: written without reading what lies under it,
        /// which blending costs a software rasteriser on every pixel.
        bool opaque = false;
        /// Only where a solid item after one of its items may fail it: elsewhere the test would only
        /// cost a software rasteriser a read of the depth on every pixel.
        bool depth_tested = false;
        Tint tint;
        /// The batch's vertices in `vertices_`.
        std::size_t first = 0;
        std::size_t count = 0;
    };

    /// An image's quad, or its nine when its sprite has a border that keeps its size; a plain
    /// middle goes into a batch of its own, shaded by `white`.
    void add_sprite(const DrawItem& item, GLuint white);
    static UiRect bounding(const UiRect& a, const UiRect& b);
    /// In a plain batch, the colour tinted here: the plain program has no tint of its own.
    void add_quad(const Vec2& min, const Vec2& max, const Vec2& uv_min, const Vec2& uv_max, const Vec4& colour);
    Vec4 plain_tinted(const Vec4& colour) const { return Vec4(tint_.apply(Vec3(colour)), colour.a); }
    /// Opens a new batch unless the last one draws with the same texture, program, clip, opacity
    /// and tint; either way the last one holds every vertex made so far.
    void start_batch(GLuint texture, Look look, const UiRect& clip, bool opaque = false);
    void draw_batch(const Batch& batch, int height);
    /// Starts the depth where each solid item hides the items before it, so that their pixels
    /// there fail the depth test before they are shaded or blended.
    void hide_under_solids(const std::vector<UiSolid>& solids, std::size_t item_count, int width, int height);
    /// Whether `drawn` (window pixels from the top) lies wholly inside what a solid item after item
    /// `index` fills: such an item is left out, not drawn only for the depth test to fail it.
    static bool under_later_solid(std::size_t index, const UiRect& drawn, const std::vector<UiSolid>& solids,
                                  int height);
    /// Whether `drawn` (window pixels from the top) meets what a solid item after item `index` fills:
    /// only there can the depth test fail it.
    static bool meets_later_solid(std::size_t index, const UiRect& drawn, const std::vector<UiSolid>& solids,
                                  int height);
    /// The depth item `index` of `count` is drawn at, in normalised device units: half a step
    /// in front of what its own solid part writes, half behind what the next one's does.
    static float item_depth(std::size_t index, std::size_t count);

    FontAtlas font_;
    // Sprites, plain rectangles and text each have their own program: a sprite is one sample times
    // its colour, a plain rectangle (a veil over the whole screen) its colour alone, patterns a
    // software rasteriser draws far faster than the text's distance sums.
    GlProgram sprite_program_;
    GlProgram plain_program_;
    GlProgram text_program_;
    GLuint atlas_texture_ = 0;
    GLuint vertex_array_ = 0;
    GLuint vertex_buffer_ = 0;
    // The vertices of every batch are uploaded together, once a call, and each batch draws its range.
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    /// Given to the vertices add_quad makes.
    float depth_ = 0.0f;
    /// Given to the batches start_batch opens.
    Tint tint_;
    bool depth_tested_ = false;
    GlTextLayouts layouts_;
};

}  // namespace engine
