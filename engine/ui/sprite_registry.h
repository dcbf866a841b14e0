#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

struct SpriteInfo {
    /// The sprite's own size in pixels, which is also its native size in canvas units.
    Vec2 native_size{0.0f};
    /// What the renderer binds for it; empty means the sprite's name.
    std::string texture;
    /// Pixels along each edge that keep their size however large the image is drawn
    /// (corners stay corners, edges stretch one way, the middle both ways); 0 stretches it whole.
    float border = 0.0f;
};

/// The sprites the UI knows by name. Images may name a sprite that is not
/// registered: it still draws (by name), it only has no native size.
class SpriteRegistry {
public:
    /// Adds a sprite, or replaces the one of that name.
    void add(std::string name, Vec2 native_size, std::string texture = {}, float border = 0.0f);
    /// The sprite, or null when the name is not registered.
    const SpriteInfo* find(std::string_view name) const;
    /// The texture key the renderer should bind for a sprite name (the name itself when it has none).
    std::string_view texture_for(std::string_view name) const;

private:
    std::map<std::string, SpriteInfo, std::less<>> sprites_;
};

}  // namespace engine
