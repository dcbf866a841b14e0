#pragma once

#include <vector>

#include "engine/core/math.h"

/// The paged scroller's arithmetic, apart from any scene: where the pages go,
/// which page a content position shows, and what a swipe turns.
namespace game::snap {

struct PageLayout {
    /// The page width (horizontal) or height (vertical) in whole units.
    int page_extent = 0;
    engine::Vec2 content_size{0.0f};
    engine::Vec2 content_position{0.0f};
    /// Where each page sits in the content, relative to the content's centre.
    std::vector<engine::Vec2> placements;
    /// The content position that brings each page to the viewport: the negated placement.
    std::vector<engine::Vec2> page_positions;
};

/// Lays `count` pages side by side (or one above the other) in a viewport of `viewport` units.
/// All whole numbers: the extent is truncated, halves truncate toward zero.
PageLayout lay_out_pages(engine::Vec2 viewport, int count, bool horizontal);

/// Into 0 … count − 1: first down to at most count − 1, then a negative index up to 0.
int clamp_page(int page, int count);

/// The page whose position is nearest `content` (squared distance); among equals the lowest
/// index. With no pages, `current`.
int nearest_page(const std::vector<engine::Vec2>& page_positions, engine::Vec2 content, int current);

enum class Swipe { next_page, previous_page, nearest_page };

/// A short, quick drag turns one page: quicker than `max_seconds`, further than `min_distance`
/// and shorter than a page (`max_distance`), all strictly. `distance` is positive towards the next page.
Swipe classify_swipe(float distance, double seconds, double max_seconds, int min_distance, int max_distance);

}  // namespace game::snap
