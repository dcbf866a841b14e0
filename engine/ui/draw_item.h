#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class Object;

enum class DrawKind { image, text };

/// Where a text sits in its rectangle.
enum class TextAlignment {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right,
};

/// One thing for the renderer to draw, in screen pixels. The draw list holds
/// them back to front: draw them in order. The views point into the UI and
/// stay valid until the UI next changes.
struct DrawItem {
    DrawKind kind = DrawKind::image;
    /// The root canvas the item belongs to (its sort order and render camera).
    const Canvas* canvas = nullptr;
    const Object* object = nullptr;
    /// Screen pixels; min is the top-left corner, y down.
    UiRect rect;
    /// Draw only inside this screen rectangle (the screen itself when no mask is above).
    UiRect clip;
    /// RGBA in 0..1; the alpha already includes every canvas group above.
    Vec4 colour{1.0f};
    /// Image: the sprite's name, empty for a plain quad of `colour`.
    std::string_view sprite;
    /// Image: the texture to bind for the sprite, empty for a plain quad.
    std::string_view texture;
    /// Image: the sprite's border that keeps its size, in screen pixels (x: left and right, y: top and bottom),
    /// at most half the rectangle; zero stretches the whole sprite over the rectangle.
    Vec2 border{0.0f};
    /// Image: that border as a fraction of the texture's width and height.
    Vec2 border_uv{0.0f};
    /// Image: the sprite's middle inside that border, where it is plain (see PlainMiddle).
    std::optional<PlainMiddle> plain_middle;
    /// Text: the string, never empty.
    std::string_view text;
    /// Text: the font size in screen pixels.
    float font_size = 0.0f;
    TextAlignment alignment = TextAlignment::middle_center;
};

}  // namespace engine
