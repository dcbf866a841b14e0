#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

/// An axis-aligned rectangle: its smallest corner and its size. In canvas
/// units `min` is the bottom-left corner (y up); in screen pixels it is the
/// top-left corner (y down).
struct UiRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    /// Half-open: the left and bottom edges are inside, the right and top edges are not.
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x < min.x + size.x && point.y >= min.y && point.y < min.y + size.y;
    }
    bool empty() const { return size.x <= 0.0f || size.y <= 0.0f; }
    /// The overlap of two rectangles; empty (zero size) when they do not meet.
    UiRect intersect(const UiRect& other) const {
        const Vec2 low = glm::max(min, other.min);
        const Vec2 high = glm::min(max(), other.max());
        return UiRect{low, glm::max(high - low, Vec2(0.0f))};
    }
    bool operator==(const UiRect& other) const = default;
};

}  // namespace engine
