#include "engine/ui/image.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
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

bool Image::describe(DrawItem& item, const DrawContext& context) const {
    item.kind = DrawKind::image;
    item.sprite = sprite_;
    item.texture = sprite_.empty() ? std::string_view() : context.sprites.texture_for(sprite_);
    return true;
}

}  // namespace engine
