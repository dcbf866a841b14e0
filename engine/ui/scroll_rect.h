#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class UiSystem;

/// Moves its content (a rect transform, usually a child) by dragging: the
/// content's anchored position follows the pointer from where it went down,
/// in canvas units, along the allowed axes. It needs a graphic on its object
/// or below it for pointers to hit. Drags begin once the pointer has moved
/// the UI system's drag threshold; a button pressed by that pointer is then
/// released without a click.
///
/// The behaviours on its object get, in this order, on_begin_drag, on_drag
/// for each pointer move, and on_end_drag when the pointer lifts. The first
/// on_drag of a drag comes before the content moves, so it sees the content
/// where the drag began; each later one comes after its move; on_end_drag
/// sees the content where the drag left it.
///
/// After a drag the content keeps its speed and slows down (inertia). The
/// content is not held inside the viewport.
class ScrollRect : public Component {
public:
    /// Fraction of its speed the content keeps after one second of gliding.
    static constexpr float default_deceleration_rate = 0.135f;

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* content) { content_ = content; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool horizontal) { horizontal_ = horizontal; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool vertical) { vertical_ = vertical; }
    bool inertia() const { return inertia_; }
    void set_inertia(bool inertia) { inertia_ = inertia; }
    float deceleration_rate() const { return deceleration_rate_; }
    void set_deceleration_rate(float rate) { deceleration_rate_ = clamp01(rate); }
    /// Canvas units per second: measured while dragging, the glide's speed afterwards.
    Vec2 velocity() const { return velocity_; }
    void set_velocity(Vec2 velocity) { velocity_ = velocity; }
    bool dragging() const { return dragging_; }

protected:
    void on_attached() override;
    void on_detached() override;

private:
    friend class PointerRouter;
    friend class UiSystem;

    void begin_drag(const PointerEvent& event);
    void drag(const PointerEvent& event);
    void end_drag(const PointerEvent& event);
    /// One frame of `seconds` (unscaled): measures the drag speed or glides.
    void step(double seconds);

    /// Pointer travel since the press, in this scroll rectangle's canvas units, on the allowed axes.
    Vec2 drag_offset(const PointerEvent& event) const;
    void notify(void (Behaviour::*hook)(const PointerEvent&), const PointerEvent& event);

    UiSystem* system_ = nullptr;
    Ref<RectTransform> content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    float deceleration_rate_ = default_deceleration_rate;
    Vec2 velocity_{0.0f};
    bool dragging_ = false;
    bool first_drag_step_ = false;
    Vec2 content_start_{0.0f};
    Vec2 previous_content_position_{0.0f};
};

}  // namespace engine
