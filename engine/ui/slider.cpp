/*
 * Keeps a value between two limits and shows it through the anchors of a fill and a handle, which
 * each setter updates at once through apply.
 */
#include "engine/ui/slider.h"

#include <algorithm>

namespace engine {

void Slider::set_min_value(float min) {
    min_ = min;
    apply();
}

void Slider::set_max_value(float max) {
    max_ = max;
    apply();
}

void Slider::set_value(float value) {
    value_ = value;
    apply();
}

void Slider::set_fill_rect(RectTransform* fill) {
    fill_ = fill;
    apply();
}

void Slider::set_handle_rect(RectTransform* handle) {
    handle_ = handle;
    apply();
}

// Limits may be reversed: from 10 to 0, a value of 4 gives (4 − 10) / (0 − 10) = 0.6.
float Slider::normalized_value() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::apply() {
    // std::clamp needs its lower bound first, hence the sorting.
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    const float fraction = normalized_value();
    if (RectTransform* fill = fill_.get()) {
        fill->set_anchor_max(Vec2(fraction, fill->anchor_max().y));
    }
    if (RectTransform* handle = handle_.get()) {
        handle->set_anchors(Vec2(fraction, handle->anchor_min().y), Vec2(fraction, handle->anchor_max().y));
    }
}

}  // namespace engine
