/*
 * Builds styled cards, titles, body text, buttons and popups by calling the plain UI builders and
 * then applying this theme's sprites, sizes and colours. The functions create their objects under
 * the given parent and return a reference, so the caller can adjust the result.
 */
#include "engine/ui/theme.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::ui::theme {

Vec4 tone_colour(Tone tone) {
    switch (tone) {
        case Tone::quiet:
            return {0.5f, 0.56f, 0.68f, 1.0f};  // moonlit slate
        case Tone::offer:
            return {0.86f, 0.6f, 0.2f, 1.0f};  // lantern amber
        // Leaves the switch for the final return, which also covers a value outside the enum.
        case Tone::action:
            break;
    }
    return {0.72f, 0.2f, 0.15f, 1.0f};  // ember red
}

Image& card(Object& parent, std::string name, const RectDef& rect) {
    Image& slab = image(parent, std::move(name), rect, card_sprite, card_colour);
    return slab;
}

Text& title(Object& parent, std::string name, const RectDef& rect, std::string string) {
    Text& text = ui::text(parent, std::move(name), rect, std::move(string), title_size);
    text.set_colour(title_colour);
    return text;
}

Text& body(Object& parent, std::string name, const RectDef& rect, std::string string, float size) {
    Text& text = ui::text(parent, std::move(name), rect, std::move(string), size);
    text.set_colour(body_colour);
    return text;
}

Button& button(Object& parent, std::string name, const RectDef& rect, std::string label, Tone tone) {
    Button& button = ui::button(parent, std::move(name), rect, button_sprite);
    // Relies on ui::button putting an Image on the button's own object; the pointer is used
    // unchecked.
    auto* face = button.object().get_component<Image>();
    face->set_colour(tone_colour(tone));
    face->set_pressed_sprite(button_pressed_sprite);
    // An empty label creates no text object at all.
    if (!label.empty()) {
        ui::text(button.object(), "Text", fill(label_margin), std::move(label), label_size).set_colour(label_colour);
    }
    return button;
}

Object& popup(Object& parent, const std::string& name, Vec2 size, const std::string& title_string) {
    Object& root = panel(parent, name, fill());
    image(root, name + " Shade", fill(), {}, shade_colour);
    card(root, name + " Card", at({0.5f, 0.5f}, {0, 0}, size));
    // For a 500 × 600 popup the title is 420 wide, offset upwards by 300 less title_drop.
    title(root, name + " Title", at({0.5f, 0.5f}, {0, size.y * 0.5f - title_drop}, {size.x - 80.0f, 90}), title_string);
    return root;
}

}  // namespace engine::ui::theme
