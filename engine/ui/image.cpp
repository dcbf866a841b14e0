/*
 * Describes an image to the renderer and can resize its rectangle to the sprite's own size. Both
 * jobs look the sprite up by name, the resize in the UI system's registry and the description in
 * the registry of the draw context. A sprite that is not registered is still described, by name
 * and without borders.
 */
#include "engine/ui/image.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Image::set_native_size() {
    RectTransform* rect = object().get_component<RectTransform>();
    const UiSystem* system = engine().module<UiSystem>();
    if (sprite_.empty() || !rect || !system) return;
    const SpriteInfo* info = system->sprites().find(sprite_);
    if (!info) {
        engine().log().error(fmt::format("Sprite {} is not registered: {} keeps its size", sprite_, object().name()));
        return;
    }
    rect->set_size(info->native_size);
}

// Reads item.rect for the border fit, so the caller must have filled it in, in screen pixels,
// beforehand.
bool Image::describe(DrawItem& item, const DrawContext& context) const {
    item.kind = DrawKind::image;
    const Button* button = pressed_sprite_.empty() ? nullptr : object().get_component<Button>();
    const std::string& shown = button && button->pressed() ? pressed_sprite_ : sprite_;
    item.sprite = shown;
    item.texture = shown.empty() ? std::string_view() : context.sprites.texture_for(shown);
    item.border = Vec2(0.0f);
    item.border_uv = Vec2(0.0f);
    item.plain_middle.reset();
    const SpriteInfo* info = shown.empty() ? nullptr : context.sprites.find(shown);
    if (info && info->border > 0.0f && info->native_size.x > 0.0f && info->native_size.y > 0.0f) {
        // A box smaller than its two borders shrinks them alike, so the corners still meet.
        const float fit = std::min({1.0f, 0.5f * item.rect.size.x / (info->border * context.scale),
                                    0.5f * item.rect.size.y / (info->border * context.scale)});
        item.border = Vec2(info->border * context.scale * fit);
        item.border_uv = Vec2(info->border * fit) / info->native_size;
        // Shrunk borders leave more of the picture in the middle than the plain part.
        if (fit >= 1.0f) item.plain_middle = info->plain_middle;
    }
    return true;
}

}  // namespace engine
