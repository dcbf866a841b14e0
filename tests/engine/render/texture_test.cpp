// A texture painted on first use: its size is known before, and it is painted once, however often drawn.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/render/texture.h"

namespace engine {
namespace {

TEST(Texture, APaintedTextureIsPaintedOnceWhenItsPixelsAreFirstAskedFor) {
    int paintings = 0;
    const Texture texture(
        3, 2,
        [&] {
            ++paintings;
            return Bitmap(3, 2, Rgba8{10, 20, 30, 255});
        },
        TextureWrap::clamp);
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.wrap(), TextureWrap::clamp);
    EXPECT_EQ(paintings, 0) << "knowing its size, for layout, must not paint it";

    std::vector<std::jthread> drawers;
    for (int i = 0; i < 4; ++i) drawers.emplace_back([&] { EXPECT_EQ(texture.bitmap().pixel(2, 1).b, 30); });
    drawers.clear();
    EXPECT_EQ(texture.bitmap().pixel(0, 0).r, 10);
    EXPECT_EQ(paintings, 1) << "drawn by several threads and again, it is painted once";
}

}  // namespace
}  // namespace engine
