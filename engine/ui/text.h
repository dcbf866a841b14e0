#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

/// A line of text in its rectangle. The font size is in canvas units.
class Text : public Graphic {
public:
    /// Readable on a 1080-unit-high canvas: about 3 % of its height.
    static constexpr float default_font_size = 32.0f;

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    float font_size() const { return font_size_; }
    void set_font_size(float size) { font_size_ = size; }
    TextAlignment alignment() const { return alignment_; }
    void set_alignment(TextAlignment alignment) { alignment_ = alignment; }

    /// An empty string draws nothing but its rectangle still catches pointers.
    bool describe(DrawItem& item, const DrawContext& context) const override;

private:
    std::string text_;
    float font_size_ = default_font_size;
    TextAlignment alignment_ = TextAlignment::middle_center;
};

}  // namespace engine
