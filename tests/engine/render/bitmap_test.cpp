/*
 * Writes small bitmaps as PNG files and decodes them with stb_image to check row order, channel
 * order and size. The failure cases then check that a refused write leaves nothing on disk. Each
 * test works in a folder of its own, made before it and removed after it.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>

#include "engine/render/bitmap.h"

namespace engine {
namespace {

class PngFiles : public ::testing::Test {
protected:
    // The test's name in the path keeps the tests of one run out of each other's folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("nocturne-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(PngFiles, WrittenPictureReadsBackWithItsTopRowFirst) {
    Bitmap picture(4, 3, Rgba8{0, 0, 255, 255});
    picture.set_pixel(0, 0, Rgba8{255, 0, 0, 255});
    picture.set_pixel(3, 2, Rgba8{0, 255, 0, 255});
    const auto file = folder / "shot.png";
    ASSERT_TRUE(write_png(picture, file));

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(pixels[0], 255) << "the top-left pixel is red";
    // Row 2 of 4 pixels plus column 3 is pixel 11; at four bytes each it starts at byte 44, and
    // green is byte 45.
    EXPECT_EQ(pixels[(2 * 4 + 3) * 4 + 1], 255) << "the bottom-right pixel is green";
    stbi_image_free(pixels);
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png.partial")) << "no half-written file stays behind";
}

TEST_F(PngFiles, UnwritablePlaceFailsCleanly) {
    EXPECT_FALSE(write_png(Bitmap(2, 2), folder / "missing" / "shot.png"));
    EXPECT_FALSE(write_png(Bitmap(), folder / "empty.png")) << "an empty picture is not written";
    // Also shows that the folder "missing" was not created along the way.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_THROW(Bitmap(2, 2).pixel(2, 0), std::out_of_range);
}

}  // namespace
}  // namespace engine
