#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/draw_item.h"
#include "engine/ui/text.h"

namespace engine {

class Button;
class Canvas;
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Slider;
class World;

namespace ui {

/// Where a new UI object sits in its parent; the fields are those of RectTransform.
struct RectDef {
    Vec2 anchor_min{0.5f};
    Vec2 anchor_max{0.5f};
    Vec2 pivot{0.5f};
    /// The anchored position.
    Vec2 position{0.0f};
    /// The size delta: the size itself where the anchors meet.
    Vec2 size{100.0f};
};

/// A box of `size` whose pivot sits on one point of the parent (0..1 per axis,
/// (1, 1) is the top-right corner), moved by `position`: at({1, 1}, {-20, -20}, ...)
/// keeps a box 20 units inside the top-right corner.
RectDef at(Vec2 anchor, Vec2 position, Vec2 size);
/// Stretched over the parent, `margin` units inside each edge.
RectDef fill(float margin = 0.0f);
/// Stretched between two points of the parent (0..1 per axis).
RectDef stretch(Vec2 anchor_min, Vec2 anchor_max);
void apply(RectTransform& rect, const RectDef& def);

/// A root object with a canvas over the whole screen.
Canvas& canvas(World& world, std::string name, int sort_order = 0);
/// An object with only a rectangle: a container to show and hide.
Object& panel(Object& parent, std::string name, const RectDef& rect = fill());
/// An image; with no sprite, a plain rectangle of `colour`.
Image& image(Object& parent, std::string name, const RectDef& rect, std::string sprite = {},
             Vec4 colour = Vec4(1.0f));
Text& text(Object& parent, std::string name, const RectDef& rect, std::string string,
           float font_size = Text::default_font_size, TextAlignment alignment = TextAlignment::middle_center);
/// An image that is a button; a label adds a child text "Text" over the whole button.
Button& button(Object& parent, std::string name, const RectDef& rect, std::string sprite = {},
               std::string label = {});
/// A dark background image on the object and a child image "Fill" that grows from the left with the value.
Slider& slider(Object& parent, std::string name, const RectDef& rect, float min = 0.0f, float max = 1.0f,
               float value = 0.0f);
/// A viewport that clips its children and catches drags (a clear image), and
/// its child "Content": the viewport's size, centred, moved by the drags.
ScrollRect& scroll_rect(Object& parent, std::string name, const RectDef& rect, bool horizontal, bool vertical);

}  // namespace ui
}  // namespace engine
