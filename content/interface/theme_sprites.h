#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/sprite_registry.h"

namespace engine {
class Engine;
}

namespace content {

struct ThemeSprite {
    engine::TextureHandle texture;
    /// Pixels at each edge that keep their size: past the corners' curves and the groove.
    float border;
    /// What the picture shows inside that border: its face's gradient, or nothing.
    engine::PlainMiddle plain_middle;
};

/// The theme's pictures by their sprite names, each painted when first drawn.
const std::map<std::string, ThemeSprite, std::less<>>& theme_sprite_textures();

/// Makes the interface theme's slab, button faces and focus glow known to the UI, with the borders
/// that keep their size, and to the renderer when there is one, which paints them when it draws them.
void add_theme_sprites(engine::Engine& engine);

}  // namespace content
