#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/font_atlas.h"

namespace engine {

/// The glyph quads of each text on screen, laid out again only when its string, size,
/// rectangle or alignment changes: a steady frame lays out nothing and allocates nothing.
class GlTextLayouts {
public:
    explicit GlTextLayouts(const FontAtlas& font) : font_(font) {}

    /// The quads for the text drawn for `owner` (its UI object) this frame.
    const std::vector<GlyphQuad>& get(const void* owner, std::string_view text, float font_pixels, const UiRect& rect,
                                      TextAlignment alignment);
    /// Once a frame: forgets the layouts of texts not drawn for a while.
    void end_frame();

private:
    struct Entry {
        std::string text;
        float font_pixels = 0.0f;
        UiRect rect;
        TextAlignment alignment = TextAlignment::middle_center;
        std::vector<GlyphQuad> glyphs;
        int last_frame = 0;
    };

    const FontAtlas& font_;
    std::unordered_map<const void*, Entry> entries_;
    int frame_ = 0;
};

}  // namespace engine
