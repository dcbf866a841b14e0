/*
 * Drags a content rectangle with a pointer and lets it glide on afterwards. Each drag event places
 * the content from its starting position, while step measures the speed from how far the content
 * moved between frames; once the drag ends, step spends that speed on the glide. The object
 * registers with the UI system while attached.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// The measured drag speed follows the pointer over about a tenth of a second.
constexpr double speed_smoothing_per_second = 10.0;
// Below this speed, in canvas units per second, a glide stops.
constexpr float glide_stop_speed = 1.0f;

}  // namespace

void ScrollRect::on_attached() {
    system_ = engine().module<UiSystem>();
    if (system_) system_->add_scroll_rect(*this);
}

void ScrollRect::on_detached() {
    if (system_) system_->remove_scroll_rect(*this);
    system_ = nullptr;
}

Vec2 ScrollRect::drag_offset(const PointerEvent& event) const {
    const RectTransform* own = object().get_component<RectTransform>();
    const Canvas* canvas = own ? own->canvas() : nullptr;
    if (!canvas) return Vec2(0.0f);
    // Converting both points and then subtracting cancels the canvas's origin and leaves only the
    // travel.
    const Vec2 offset = canvas->screen_to_canvas(event.position) - canvas->screen_to_canvas(event.press_position);
    return Vec2(horizontal_ ? offset.x : 0.0f, vertical_ ? offset.y : 0.0f);
}

void ScrollRect::begin_drag(const PointerEvent& event) {
    dragging_ = true;
    first_drag_step_ = true;
    velocity_ = Vec2(0.0f);
    if (const RectTransform* moved = content()) content_start_ = moved->anchored_position();
    previous_content_position_ = content_start_;
    notify(&Behaviour::on_begin_drag, event);
}

void ScrollRect::drag(const PointerEvent& event) {
    const bool first = first_drag_step_;
    first_drag_step_ = false;
    if (first) notify(&Behaviour::on_drag, event);
    // Start plus whole travel, not a sum of deltas, so no error builds up and the travel spent
    // reaching the threshold counts too.
    if (RectTransform* moved = content()) moved->set_anchored_position(content_start_ + drag_offset(event));
    if (!first) notify(&Behaviour::on_drag, event);
}

void ScrollRect::end_drag(const PointerEvent& event) {
    dragging_ = false;
    notify(&Behaviour::on_end_drag, event);
}

void ScrollRect::step(double seconds) {
    RectTransform* moved = content();
    if (!moved || seconds <= 0.0 || !object().active_in_hierarchy()) return;
    const Vec2 position = moved->anchored_position();
    if (dragging_) {
        const Vec2 measured = (position - previous_content_position_) / float(seconds);
        // A frame of 0.02 s weighs 0.2, so from rest a measured 500 gives a velocity of 100. The
        // cap at 1 keeps frames longer than 0.1 s from overshooting.
        velocity_ = glm::mix(velocity_, measured, float(std::min(1.0, seconds * speed_smoothing_per_second)));
        previous_content_position_ = position;
        return;
    }
    if (!inertia_) {
        velocity_ = Vec2(0.0f);
        return;
    }
    if (velocity_ == Vec2(0.0f)) return;
    // The power makes the slowdown independent of frame length: at a rate of 0.135, half a second
    // leaves about 0.37 of the speed, in one step or in many.
    velocity_ *= float(std::pow(double(deceleration_rate_), seconds));
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(velocity_[axis]) < glide_stop_speed) velocity_[axis] = 0.0f;
    }
    moved->set_anchored_position(position + velocity_ * float(seconds));
}

void ScrollRect::notify(void (Behaviour::*hook)(const PointerEvent&), const PointerEvent& event) {
    Object& owner = object();
    const std::size_t count = owner.components().size();
    // Hooks may add or remove components: the first bound skips those appended meanwhile, the
    // second keeps the index inside a list that shrank.
    for (std::size_t i = 0; i < count && i < owner.components().size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(owner.components()[i].get());
        if (behaviour && behaviour->active_and_enabled()) (behaviour->*hook)(event);
    }
}

}  // namespace engine
