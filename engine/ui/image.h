#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

/// A sprite (by name, from the UI system's sprite registry) tinted by the
/// colour; with no sprite, a plain rectangle of the colour.
class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string sprite) { sprite_ = std::move(sprite); }
    /// Resizes the rectangle to the sprite's own pixel size, keeping anchors
    /// and pivot. An unregistered sprite is logged and leaves the size alone.
    void set_native_size();

    bool describe(DrawItem& item, const DrawContext& context) const override;

private:
    std::string sprite_;
};

}  // namespace engine
