/*
 * Builds UI objects from a rectangle description plus a few settings. The compound builders are
 * made of the simple ones: a button and a slider start as an image, and a scroll rect as an image
 * with a panel inside. Each child object passes through one helper that creates it under its
 * parent and applies its rectangle before any other component is added. A canvas is made apart, as
 * an object with no parent.
 */
#include "engine/ui/builder.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

namespace engine::ui {

namespace {

const Vec4 slider_background{0.2f, 0.2f, 0.2f, 1.0f};
const Vec4 clear{1.0f, 1.0f, 1.0f, 0.0f};

// The RectTransform is added here, which is why the slider and scroll rect builders can fetch it
// later without a null check.
Object& placed(Object& parent, std::string name, const RectDef& def) {
    Object& object = parent.world().create(std::move(name), &parent);
    apply(object.add_component<RectTransform>(), def);
    return object;
}

}  // namespace

// The anchor doubles as the pivot, so a box anchored to a corner is held by its own matching
// corner and grows inwards.
RectDef at(Vec2 anchor, Vec2 position, Vec2 size) { return RectDef{anchor, anchor, anchor, position, size}; }

RectDef fill(float margin) {
    // The size delta is added to the parent's size: a margin of 10 gives -20, so a parent 200 wide
    // holds a box 180 wide, centred with 10 left on each side.
    return RectDef{Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(-2.0f * margin)};
}

RectDef stretch(Vec2 anchor_min, Vec2 anchor_max) {
    return RectDef{anchor_min, anchor_max, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f)};
}

void apply(RectTransform& rect, const RectDef& def) {
    rect.set_anchors(def.anchor_min, def.anchor_max);
    rect.set_pivot(def.pivot);
    rect.set_anchored_position(def.position);
    rect.set_size_delta(def.size);
}

Canvas& canvas(World& world, std::string name, int sort_order) {
    Object& object = world.create(std::move(name));
    object.add_component<RectTransform>();
    Canvas& canvas = object.add_component<Canvas>();
    canvas.set_sort_order(sort_order);
    return canvas;
}

Object& panel(Object& parent, std::string name, const RectDef& rect) { return placed(parent, std::move(name), rect); }

Image& image(Object& parent, std::string name, const RectDef& rect, std::string sprite, Vec4 colour) {
    Image& image = placed(parent, std::move(name), rect).add_component<Image>();
    image.set_sprite(std::move(sprite));
    image.set_colour(colour);
    return image;
}

Text& text(Object& parent, std::string name, const RectDef& rect, std::string string, float font_size,
           TextAlignment alignment) {
    Text& text = placed(parent, std::move(name), rect).add_component<Text>();
    text.set_text(std::move(string));
    text.set_font_size(font_size);
    text.set_alignment(alignment);
    return text;
}

Button& button(Object& parent, std::string name, const RectDef& rect, std::string sprite, std::string label) {
    Object& object = image(parent, std::move(name), rect, std::move(sprite)).object();
    // An empty label creates no child, so code that looks for "Text" must allow for its absence.
    if (!label.empty()) text(object, "Text", fill(), std::move(label));
    return object.add_component<Button>();
}

Slider& slider(Object& parent, std::string name, const RectDef& rect, float min, float max, float value) {
    Object& object = image(parent, std::move(name), rect, {}, slider_background).object();
    // Stretched over the background; the slider moves its right anchor.
    Image& fill_image = image(object, "Fill", stretch(Vec2(0.0f), Vec2(1.0f)));
    Slider& slider = object.add_component<Slider>();
    // The fill and both limits are set before the value, so the slider has all it needs to place
    // the fill when the value arrives.
    slider.set_fill_rect(fill_image.object().get_component<RectTransform>());
    slider.set_min_value(min);
    slider.set_max_value(max);
    slider.set_value(value);
    return slider;
}

ScrollRect& scroll_rect(Object& parent, std::string name, const RectDef& rect, bool horizontal, bool vertical) {
    Object& viewport = image(parent, std::move(name), rect, {}, clear).object();
    viewport.add_component<RectMask>();
    const Vec2 viewport_size = viewport.get_component<RectTransform>()->size();
    // The anchors meet at the centre, so the content takes the viewport's size as it is now and
    // does not stretch with a viewport resized later.
    Object& content = panel(viewport, "Content", at(Vec2(0.5f), Vec2(0.0f), viewport_size));
    ScrollRect& scroll = viewport.add_component<ScrollRect>();
    scroll.set_content(content.get_component<RectTransform>());
    scroll.set_horizontal(horizontal);
    scroll.set_vertical(vertical);
    return scroll;
}

}  // namespace engine::ui
