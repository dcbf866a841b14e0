// The game's icon, at the sizes the build installs and the window uses.
#include <gtest/gtest.h>

#include "content/icon/app_icon.h"

namespace content {
namespace {

TEST(AppIcon, IsARoundedTileWithTheMoonAndADarkRiderAtEverySize) {
    for (const int size : {16, 32, 64, 256}) {
        SCOPED_TRACE(size);
        const engine::Bitmap icon = paint_app_icon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        EXPECT_EQ(icon.pixel(0, 0).a, 0) << "the tile's corners are rounded off, so the corner is clear";
        EXPECT_EQ(icon.pixel(size - 1, size - 1).a, 0);
        int moonlit = 0;
        int dark = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const engine::Rgba8 pixel = icon.pixel(x, y);
                if (pixel.a < 255) continue;
                if (pixel.r > 200 && pixel.g > 180) ++moonlit;
                if (pixel.r < 20 && pixel.g < 20 && pixel.b < 20) ++dark;
            }
        }
        // The moon and the silhouettes each fill a fair share of the tile: at least a tenth.
        EXPECT_GT(moonlit, size * size / 10) << "a moon should light the middle of the icon";
        EXPECT_GT(dark, size * size / 10) << "the rider, the bike and the hill should stand dark against it";
    }
}

}  // namespace
}  // namespace content
