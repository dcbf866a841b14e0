/*
 * Checks how a view is split into rectangles to draw after a big hidden rectangle is cut out of
 * it. A case gives the index of the rectangle expected to be cut out and the number of parts left,
 * and a pixel-by-pixel count then shows that the parts neither overlap nor leave a gap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/view_parts.h"

namespace engine {
namespace {

bool inside(const PixelRect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

TEST(ViewParts, ABigHiddenRectangleIsLeftOutAndEveryOtherPixelOfTheViewDrawnOnce) {
    struct Case {
        const char* what;
        std::vector<PixelRect> hidden;
        std::size_t cut_out;
        std::size_t parts;
    };
    const PixelRect view{10, 5, 40, 30};
    const Case cases[] = {
        {"nothing hidden", {}, ViewParts::none, 1},
        {"a panel under a quarter of the view", {{20, 10, 10, 10}}, ViewParts::none, 1},
        {"a panel in the middle", {{20, 10, 20, 20}}, 0, 4},
        {"a banner along the top, reaching out of the view", {{0, 20, 60, 30}}, 0, 1},
        {"the largest of two, the other left to the depth", {{12, 7, 4, 4}, {15, 12, 30, 20}}, 1, 4},
        {"all of it", {{0, 0, 100, 100}}, 0, 0},
    };
    for (const Case& c : cases) {
        ViewParts found;
        found.find(view, c.hidden);
        EXPECT_EQ(found.cut_out, c.cut_out) << c.what;
        EXPECT_EQ(found.parts.size(), c.parts) << c.what;
        // The scan covers 60 by 40 pixels, past the view's right edge at x 50 and its far edge at
        // y 35, so a part that reaches outside the view fails too.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                int drawn = 0;
                for (const PixelRect& part : found.parts) drawn += inside(part, x, y);
                const bool left_out = found.cut_out != ViewParts::none && inside(c.hidden[found.cut_out], x, y);
                const int expected = inside(view, x, y) && !left_out ? 1 : 0;
                ASSERT_EQ(drawn, expected) << c.what << ": pixel " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace engine
