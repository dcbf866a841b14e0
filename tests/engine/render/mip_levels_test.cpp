/*
 * Checks the halving of bitmaps on small pictures whose results can be worked out by hand. One
 * test writes values into red, halves the picture and reads red back row by row; the other puts
 * different values in the four channels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mip_levels.h"

namespace engine {
namespace {

Bitmap picture(int width, int height, const std::vector<std::uint8_t>& reds) {
    Bitmap bitmap(width, height);
    for (int i = 0; i < width * height; ++i) bitmap.set_pixel(i % width, i / width, Rgba8{reds[static_cast<std::size_t>(i)], 0, 0, 255});
    return bitmap;
}

std::vector<std::uint8_t> reds(const Bitmap& bitmap) {
    std::vector<std::uint8_t> values;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) values.push_back(bitmap.pixel(x, y).r);
    }
    return values;
}

// Width five to two is a step of 2.5 columns: the first pixel's centre falls at 0.75 between
// columns 0 and 1, giving 0.25 × 0 + 0.75 × 40 = 30.
TEST(HalfSize, EachPixelBlendsWhereItsCentreFallsInTheLargerLevel) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::uint8_t> from;
        int smaller_width, smaller_height;
        std::vector<std::uint8_t> to;
    } cases[] = {
        {"even sizes average their 2x2 blocks", 4, 2, {0, 100, 10, 20, 200, 100, 30, 40}, 2, 1, {100, 25}},
        {"halves round to the nearest step", 2, 1, {0, 1}, 1, 1, {1}},
        {"an odd width of three samples its middle column", 3, 1, {0, 90, 180}, 1, 1, {90}},
        {"a width of five leans each pixel towards its nearer columns", 5, 1, {0, 40, 80, 120, 160}, 2, 1, {30, 130}},
        {"a single column halves only its height", 1, 4, {0, 20, 40, 60}, 1, 2, {10, 50}},
        {"one pixel stays one pixel", 1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const Bitmap smaller = half_size(picture(c.width, c.height, c.from));
        EXPECT_EQ(smaller.width(), c.smaller_width) << c.what;
        EXPECT_EQ(smaller.height(), c.smaller_height) << c.what;
        EXPECT_EQ(reds(smaller), c.to) << c.what;
    }
}

TEST(HalfSize, KeepsEveryChannelApart) {
    // Plain averages: red is (3 × 10 + 50) / 4 = 20 and alpha 200 / 4 = 50. Weighting colour by
    // alpha would give a red of 50 instead.
    Bitmap bitmap(2, 2, Rgba8{10, 20, 30, 0});
    bitmap.set_pixel(1, 1, Rgba8{50, 60, 70, 200});
    const Rgba8 p = half_size(bitmap).pixel(0, 0);
    EXPECT_EQ(p.r, 20);
    EXPECT_EQ(p.g, 30);
    EXPECT_EQ(p.b, 40);
    EXPECT_EQ(p.a, 50);
}

}  // namespace
}  // namespace engine
