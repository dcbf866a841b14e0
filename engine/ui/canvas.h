#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class UiSystem;

/// The root of a UI tree drawn over the screen. It is laid out in canvas units
/// at a reference resolution and scaled to the screen: the scale is the
/// geometric blend of the width and height ratios, weighted by
/// `match_width_or_height` (0 follows the width, 1 the height). Canvases draw
/// by sort order (higher on top), equal orders by creation. A canvas inside
/// another canvas is drawn as part of the outer one; its own settings are unused.
class Canvas : public Component {
public:
    /// The layout size the scenes are authored at, in canvas units.
    static constexpr Vec2 default_reference_resolution{1920.0f, 1080.0f};

    Vec2 reference_resolution() const { return reference_resolution_; }
    void set_reference_resolution(Vec2 resolution) { reference_resolution_ = resolution; }
    float match_width_or_height() const { return match_; }
    void set_match_width_or_height(float match) { match_ = clamp01(match); }
    int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { sort_order_ = order; }
    /// The camera that draws this canvas; empty draws it over everything.
    ObjectRef render_camera() const { return render_camera_; }
    void set_render_camera(ObjectRef camera) { render_camera_ = camera; }

    /// Screen pixels per canvas unit.
    float scale_factor() const;
    /// The canvas in canvas units: the screen divided by the scale.
    Vec2 size() const;
    /// The screen in pixels (the reference resolution when there is no UI system).
    Vec2 screen_size() const;

    Vec2 screen_to_canvas(Vec2 screen_position) const;
    Vec2 canvas_to_screen(Vec2 canvas_position) const;
    UiRect to_screen(const UiRect& canvas_rect) const;

    /// No canvas on any ancestor.
    bool is_root() const;

protected:
    void on_attached() override;
    void on_detached() override;

private:
    UiSystem* system_ = nullptr;
    Vec2 reference_resolution_ = default_reference_resolution;
    // Halfway between following the width and the height: on 16:9 screens
    // either gives the same scale; on others neither axis is favoured.
    float match_ = 0.5f;
    int sort_order_ = 0;
    ObjectRef render_camera_;
};

}  // namespace engine
