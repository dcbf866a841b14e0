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
    /// Shown instead of the sprite while a pointer holds the button on this object; empty: the sprite stays.
    const std::string& pressed_sprite() const { return pressed_sprite_; }
    void set_pressed_sprite(std::string sprite) { pressed_sprite_ = std::move(sprite); }

    bool describe(DrawItem& item, const DrawContext& context) const override;

private:
    std::string sprite_;
    std::string pressed_sprite_;
};

}  // namespace engine
