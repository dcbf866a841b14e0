/*
 * Keeps sprites by name in a map and finds their data and texture keys.
 */
#include "engine/ui/sprite_registry.h"

namespace engine {

void SpriteRegistry::add(std::string name, Vec2 native_size, std::string texture, float border,
                         std::optional<PlainMiddle> plain_middle) {
    // Replacing a sprite reuses its map entry, so pointers from find stay valid and show the new
    // data.
    sprites_.insert_or_assign(std::move(name), SpriteInfo{native_size, std::move(texture), border, plain_middle});
}

const SpriteInfo* SpriteRegistry::find(std::string_view name) const {
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : &found->second;
}

// The result may view the caller's own `name`, which must then outlive it.
std::string_view SpriteRegistry::texture_for(std::string_view name) const {
    const SpriteInfo* sprite = find(name);
    return sprite && !sprite->texture.empty() ? std::string_view(sprite->texture) : name;
}

}  // namespace engine
