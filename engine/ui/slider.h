#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// A value between two limits, shown by a fill that grows from the left and
/// an optional handle at the value. The value is always kept between the
/// limits, and re-kept whenever a limit changes; limits given the wrong way
/// round still hold it between them (the fill then grows as the value falls).
/// Pointers do not move it: the game sets the value.
class Slider : public Component {
public:
    float min_value() const { return min_; }
    float max_value() const { return max_; }
    float value() const { return value_; }
    void set_min_value(float min);
    void set_max_value(float max);
    void set_value(float value);
    /// Where the value sits from the minimum (0) to the maximum (1); 0 when the limits are equal.
    float normalized_value() const;

    /// The fill's right anchor follows the value.
    void set_fill_rect(RectTransform* fill);
    /// The handle's horizontal anchors follow the value.
    void set_handle_rect(RectTransform* handle);
    RectTransform* fill_rect() const { return fill_.get(); }
    RectTransform* handle_rect() const { return handle_.get(); }

private:
    void apply();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace engine
