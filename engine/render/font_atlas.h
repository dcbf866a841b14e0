#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/draw_item.h"
#include "engine/ui/ui_rect.h"

namespace engine {

/// One letter of the atlas, measured at the size it was baked at.
struct Glyph {
    Vec2 uv_min{0.0f};
    Vec2 uv_max{0.0f};
    /// From the pen position on the baseline to the top-left of the glyph's quad, y down.
    Vec2 offset{0.0f};
    Vec2 size{0.0f};
    float advance = 0.0f;
};

/// A quad of laid-out text in screen pixels (y down) and its atlas corners.
struct GlyphQuad {
    Vec2 min;
    Vec2 max;
    Vec2 uv_min;
    Vec2 uv_max;
};

/// A font baked at start-up into one texture of signed distances, so text stays
/// sharp at any size: each texel says how far it is from the letter's edge
/// (0.5 on the edge, more inside). Covers Latin-1 and common punctuation;
/// other characters show as '?'.
class FontAtlas {
public:
    /// Throws std::runtime_error naming the file when it cannot be read as a font.
    static FontAtlas bake(const std::filesystem::path& font_file, float bake_pixel_height = 48.0f);
    /// Raise when baking or the byte layout changes, so atlases cached by older builds go unused.
    static constexpr int bake_version = 1;
    /// The atlas as bytes for a cache file, and back: nullopt for bytes that are not a whole
    /// atlas (cut short, or from another layout).
    std::vector<std::uint8_t> to_bytes() const;
    static std::optional<FontAtlas> from_bytes(const std::vector<std::uint8_t>& bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    /// One byte per texel, rows from the top; empty once let go of.
    const std::vector<std::uint8_t>& texels() const { return texels_; }
    /// Frees the texels once the driver holds its own copy: laying text out needs only the glyphs.
    void let_go_of_texels() { std::vector<std::uint8_t>().swap(texels_); }
    /// How many texels of distance one step of the stored value (1/255) spans, times 255.
    float distance_range() const { return distance_range_; }

    const Glyph& glyph(char32_t codepoint) const;
    /// Pixels at `font_pixels` between the baselines of two lines.
    float line_height(float font_pixels) const;
    /// The widest line of the text, in pixels at `font_pixels`.
    float measure(std::string_view utf8, float font_pixels) const;
    /// Places the text in `rect` (screen pixels, y down): lines break at '\n' and,
    /// where a line would not fit the rectangle's width, between words.
    void layout(std::string_view utf8, float font_pixels, const UiRect& rect, TextAlignment alignment,
                std::vector<GlyphQuad>& out) const;

private:
    struct Line {
        std::u32string text;
        float width;
    };
    std::vector<Line> break_lines(const std::u32string& text, float scale, float max_width) const;
    float advance_of(const std::u32string& text, std::size_t index, float scale) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> texels_;
    float distance_range_ = 0.0f;
    float bake_height_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float line_gap_ = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;  // (first << 32 | second) → pixels at the bake size
};

/// Decodes UTF-8; a broken sequence gives U+FFFD and moves on by one byte.
std::u32string decode_utf8(std::string_view text);

}  // namespace engine
