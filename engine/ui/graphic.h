#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/draw_item.h"

namespace engine {

class SpriteRegistry;

/// What a graphic needs to know to describe itself to the renderer.
struct DrawContext {
    const SpriteRegistry& sprites;
    /// Screen pixels per canvas unit of the graphic's canvas.
    float scale;
};

/// Something the UI draws on an object's rectangle: an image or a text. It has
/// its own enabled flag, apart from its object's active flag, so a scene can
/// switch the picture without switching the object. One graphic per object.
class Graphic : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    /// RGBA in 0..1.
    Vec4 colour() const { return colour_; }
    void set_colour(Vec4 colour) { colour_ = colour; }
    /// Whether pointers can hit it. A clear graphic still catches pointers,
    /// which makes it an invisible hit area; a canvas group at alpha 0 hides it from them.
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool target) { raycast_target_ = target; }

    /// Fills the kind, sprite and text fields of a draw item; false when there is nothing to draw.
    virtual bool describe(DrawItem& item, const DrawContext& context) const = 0;

private:
    bool enabled_ = true;
    Vec4 colour_{1.0f};
    bool raycast_target_ = true;
};

}  // namespace engine
