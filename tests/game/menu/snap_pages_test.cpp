// The paged scroller's arithmetic without a scene: page layout, clamping,
// the nearest page and what a swipe turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menu/snap_pages.h"

namespace game::snap {
namespace {

using engine::Vec2;

// Feeds plain sizes, positions and swipes to the scroller's pure functions and compares the
// results exactly. lay_out_pages gives two lists that mirror each other: where each page sits
// inside the content, and where the content must move to show that page. nearest_page searches
// positions of the second kind, and classify_swipe decides between turning one page and settling
// on the nearest. The coordinate helpers reduce points to one axis, so a whole list is checked in
// one comparison.
std::vector<float> xs(const std::vector<Vec2>& points) {
    std::vector<float> out;
    for (const Vec2 point : points) out.push_back(point.x);
    return out;
}

std::vector<float> ys(const std::vector<Vec2>& points) {
    std::vector<float> out;
    for (const Vec2 point : points) out.push_back(point.y);
    return out;
}

TEST(PageLayout, FourPagesOf800SideBySide) {
    // Page i sits at 400 (half a page) − 1600 (half the content) + i × 800, so page 0 is at −1200
    // and page 3 at 1200.
    const PageLayout layout = lay_out_pages({800.0f, 500.0f}, 4, true);
    EXPECT_EQ(layout.page_extent, 800);
    EXPECT_EQ(layout.content_size, Vec2(3200.0f, 0.0f));
    EXPECT_EQ(layout.content_position, Vec2(1600.0f, 0.0f));
    EXPECT_EQ(xs(layout.placements), (std::vector<float>{-1200, -400, 400, 1200}));
    // Showing a page means moving the content by the opposite of that page's placement, hence the
    // flipped signs.
    EXPECT_EQ(xs(layout.page_positions), (std::vector<float>{1200, 400, -400, -1200}));
    EXPECT_EQ(ys(layout.page_positions), (std::vector<float>{0, 0, 0, 0}));
}

TEST(PageLayout, AnOddWidthIsTruncatedAndItsHalfTooAndAFractionIsDropped) {
    // Both widths must give the same layout: 801.7 becomes 801 before anything is derived from it,
    // and half of 801 is then 400, not 400.5.
    for (const float width : {801.0f, 801.7f}) {
        const PageLayout layout = lay_out_pages({width, 500.0f}, 4, true);
        EXPECT_EQ(layout.page_extent, 801) << width;
        EXPECT_EQ(layout.content_position, Vec2(1602.0f, 0.0f));
        // 400 (half of 801) − 1602 (half of 3204) + i × 801.
        EXPECT_EQ(xs(layout.placements), (std::vector<float>{-1202, -401, 400, 1201})) << width;
    }
}

TEST(PageLayout, VerticalPagesGoDownFromTheTop) {
    // The height is the extent here. Placements fall from 900 − 300 = 600 in steps of 600, because
    // y grows upwards and page 0 is the top one.
    const PageLayout layout = lay_out_pages({300.0f, 600.0f}, 3, false);
    EXPECT_EQ(layout.page_extent, 600);
    EXPECT_EQ(layout.content_size, Vec2(0.0f, 1800.0f));
    EXPECT_EQ(layout.content_position, Vec2(0.0f, 900.0f));
    EXPECT_EQ(ys(layout.placements), (std::vector<float>{600, 0, -600}));
    EXPECT_EQ(ys(layout.page_positions), (std::vector<float>{-600, 0, 600}));
}

TEST(PageClamp, KeepsAnIndexInsideThePages) {
    // An index equal to the count is already one too far: page 4 of 4 becomes 3.
    const struct {
        int page, count, expected;
    } cases[] = {{7, 4, 3}, {-2, 4, 0}, {2, 4, 2}, {4, 4, 3}, {0, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(clamp_page(c.page, c.count), c.expected) << c.page << " of " << c.count;
}

TEST(NearestPage, PicksTheClosestAndTheLowestIndexAmongEquals) {
    const std::vector<Vec2> positions{{1200, 0}, {400, 0}, {-400, 0}, {-1200, 0}};
    EXPECT_EQ(nearest_page(positions, {390, 0}, 3), 1);
    // The point is 300 from page 3 and 500 from page 2. The last argument, the current page, has
    // no say while there are positions to compare.
    EXPECT_EQ(nearest_page(positions, {-900, 10}, 0), 3);
    EXPECT_EQ(nearest_page(positions, {0, 0}, 3), 1) << "halfway between 1 and 2 the lower index wins";
    EXPECT_EQ(nearest_page({}, {0, 0}, 2), 2) << "with no pages the current page stays";
}

TEST(Swipe, QuickShortSwipesTurnOnePageEverythingElseSettles) {
    // All bounds are exclusive: a turn needs less than 0.3 s and a distance, taken without its
    // sign, above 100 and below 800. The sign then picks the direction, positive meaning the next
    // page.
    const struct {
        const char* name;
        float distance;
        double seconds;
        Swipe expected;
    } cases[] = {
        {"quick 150 forward", 150.0f, 0.2, Swipe::next_page},
        {"quick 150 back", -150.0f, 0.2, Swipe::previous_page},
        {"slow 150", 150.0f, 0.4, Swipe::nearest_page},
        {"exactly the time limit", 150.0f, 0.3, Swipe::nearest_page},
        {"exactly 100", 100.0f, 0.2, Swipe::nearest_page},
        {"just past 100", 101.0f, 0.2, Swipe::next_page},
        {"a whole page", 800.0f, 0.2, Swipe::nearest_page},
        {"more than a page", -950.0f, 0.1, Swipe::nearest_page},
        {"just under a page", 799.0f, 0.2, Swipe::next_page},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classify_swipe(c.distance, c.seconds, 0.3, 100, 800), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace game::snap
