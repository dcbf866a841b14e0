#include "engine/render/gl/gl_text_layouts.h"

#include <unordered_map>

namespace engine {

namespace {

// A text not drawn for this many frames (two seconds at 60 frames per second) is forgotten.
constexpr int forget_after_frames = 120;

}  // namespace

const std::vector<GlyphQuad>& GlTextLayouts::get(const void* owner, std::string_view text, float font_pixels,
                                                 const UiRect& rect, TextAlignment alignment) {
    Entry& entry = entries_[owner];
    entry.last_frame = frame_;
    // An owner's address may come back for another object: the whole key is compared, never the owner alone.
    const bool same = entry.text == text && entry.font_pixels == font_pixels && entry.rect == rect &&
                      entry.alignment == alignment;
    if (!same) {
        entry.text.assign(text);
        entry.font_pixels = font_pixels;
        entry.rect = rect;
        entry.alignment = alignment;
        entry.glyphs.clear();
        font_.layout(text, font_pixels, rect, alignment, entry.glyphs);
    }
    return entry.glyphs;
}

void GlTextLayouts::end_frame() {
    ++frame_;
    if (frame_ % forget_after_frames != 0) return;
    std::erase_if(entries_, [this](const auto& item) { return frame_ - item.second.last_frame > forget_after_frames; });
}

}  // namespace engine
