#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;

/// The UI geometry of an object, in canvas units (y up), relative to the
/// rectangle of the nearest ancestor that has one. The anchors are fractions
/// of the parent's rectangle; the pivot is a fraction of this rectangle.
///   size            = (anchor_max − anchor_min) × parent size + size_delta
///   pivot position  = parent min + lerp(anchor_min, anchor_max, pivot) × parent size + anchored_position
/// A root canvas's own rectangle is the whole canvas, whatever its values say.
/// UI objects are neither rotated nor scaled; their 3D transform is not used.
class RectTransform : public Component {
public:
    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchored_position() const { return anchored_position_; }
    Vec2 size_delta() const { return size_delta_; }
    void set_anchor_min(Vec2 anchor) { anchor_min_ = anchor; }
    void set_anchor_max(Vec2 anchor) { anchor_max_ = anchor; }
    void set_anchors(Vec2 min, Vec2 max) {
        anchor_min_ = min;
        anchor_max_ = max;
    }
    /// Moves the rectangle around the anchored position, which stays.
    void set_pivot(Vec2 pivot) { pivot_ = pivot; }
    void set_anchored_position(Vec2 position) { anchored_position_ = position; }
    void set_size_delta(Vec2 size_delta) { size_delta_ = size_delta; }

    /// This rectangle relative to its own pivot: min = −pivot × size.
    UiRect rect() const;
    Vec2 size() const { return world_rect().size; }
    /// Resizes to `size` keeping the anchors and the pivot's position.
    void set_size(Vec2 size);

    /// The pivot relative to the parent rectangle's pivot.
    Vec2 local_position() const;
    /// Moves the pivot to `position` relative to the parent's pivot (changes the anchored position).
    void set_local_position(Vec2 position);
    /// The pivot in canvas units, from the canvas's bottom-left corner.
    Vec2 position() const;
    void set_position(Vec2 position);

    /// The rectangle in canvas units, from the canvas's bottom-left corner.
    UiRect world_rect() const;
    /// The rectangle in screen pixels (min is the top-left corner, y down).
    UiRect screen_rect() const;

    /// This rectangle inside a parent whose rectangle, in canvas units, is `parent`.
    UiRect place_in(const UiRect& parent) const;
    /// The rectangle of the nearest ancestor with a rect transform, or null.
    RectTransform* parent_rect() const;
    /// The outermost canvas above (or on) this object, or null.
    Canvas* canvas() const;

private:
    /// The canvas this object is the root of, or null.
    const Canvas* own_root_canvas() const;

    // A fresh UI object is a 100 × 100 box centred on its parent.
    Vec2 anchor_min_{0.5f};
    Vec2 anchor_max_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchored_position_{0.0f};
    Vec2 size_delta_{100.0f};
};

}  // namespace engine
