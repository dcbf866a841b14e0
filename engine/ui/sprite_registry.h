#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

/// The middle of a nine-sliced sprite that is one colour from side to side, running evenly from `top`
/// at its upper edge to `bottom` at its lower: a renderer may draw it from these alone, sampling nothing.
struct PlainMiddle {
    Vec4 top{0.0f};
    Vec4 bottom{0.0f};

    bool operator==(const PlainMiddle&) const = default;
};

struct SpriteInfo {
    /// The sprite's own size in pixels, which is also its native size in canvas units.
    Vec2 native_size{0.0f};
    /// What the renderer binds for it; empty means the sprite's name.
    std::string texture;
    /// Pixels along each edge that keep their size however large the image is drawn
    /// (corners stay corners, edges stretch one way, the middle both ways); 0 stretches it whole.
    float border = 0.0f;
    /// What the middle inside that border shows, where it is that plain.
    std::optional<PlainMiddle> plain_middle;
};

/// The sprites the UI knows by name. Images may name a sprite that is not
/// registered: it still draws (by name), it only has no native size.
class SpriteRegistry {
public:
    /// Adds a sprite, or replaces the one of that name.
    void add(std::string name, Vec2 native_size, std::string texture = {}, float border = 0.0f,
             std::optional<PlainMiddle> plain_middle = std::nullopt);
    /// The sprite, or null when the name is not registered.
    const SpriteInfo* find(std::string_view name) const;
    /// The texture key the renderer should bind for a sprite name (the name itself when it has none).
    std::string_view texture_for(std::string_view name) const;

private:
    std::map<std::string, SpriteInfo, std::less<>> sprites_;
};

}  // namespace engine
