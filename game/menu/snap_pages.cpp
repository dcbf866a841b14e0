/*
 * Works out where the pages of a snapping scroller sit, which page the content is closest to, and
 * whether a drag counts as a page turn. Layout yields the content positions that nearest_page
 * later searches, so an index means the same page in both. The functions keep no state: the caller
 * holds the current page and passes it in.
 */
#include "game/menu/snap_pages.h"

#include <cmath>
#include <limits>

namespace game::snap {

PageLayout lay_out_pages(engine::Vec2 viewport, int count, bool horizontal) {
    PageLayout layout;
    const int extent = static_cast<int>(horizontal ? viewport.x : viewport.y);
    layout.page_extent = extent;
    const int total = count * extent;
    const auto whole = [](int value) { return static_cast<float>(value); };
    if (horizontal) {
        layout.content_size = engine::Vec2(whole(total), 0.0f);
        layout.content_position = engine::Vec2(whole(total / 2), 0.0f);
    } else {
        layout.content_size = engine::Vec2(0.0f, whole(total));
        layout.content_position = engine::Vec2(0.0f, whole(total / 2));
    }
    for (int i = 0; i < count; ++i) {
        // With a 100-unit viewport and 3 pages, the total is 300 and the horizontal placements are
        // -100, 0 and 100. The vertical formula flips every sign, which puts page 0 at the largest
        // y.
        const engine::Vec2 placement = horizontal ? engine::Vec2(whole(extent / 2 - total / 2 + i * extent), 0.0f)
                                                  : engine::Vec2(0.0f, whole(-(extent / 2) + total / 2 - i * extent));
        layout.placements.push_back(placement);
        layout.page_positions.push_back(-placement);
    }
    return layout;
}

int clamp_page(int page, int count) {
    // With a count of 0 this gives -1, which the next line raises to 0.
    if (page > count - 1) page = count - 1;
    if (page < 0) page = 0;
    return page;
}

int nearest_page(const std::vector<engine::Vec2>& page_positions, engine::Vec2 content, int current) {
    int nearest = current;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < page_positions.size(); ++i) {
        const engine::Vec2 offset = page_positions[i] - content;
        const float squared = glm::dot(offset, offset);
        if (squared < best) {
            best = squared;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

Swipe classify_swipe(float distance, double seconds, double max_seconds, int min_distance, int max_distance) {
    const float length = std::abs(distance);
    if (seconds < max_seconds && length > static_cast<float>(min_distance) && length < static_cast<float>(max_distance)) {
        // The sign is read only once the length and time have passed; other drags fall through to
        // nearest_page.
        return distance > 0.0f ? Swipe::next_page : Swipe::previous_page;
    }
    return Swipe::nearest_page;
}

}  // namespace game::snap
