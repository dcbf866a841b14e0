// The mipmaps the GL backend makes on the processor against the driver's own glGenerateMipmap,
// level by level, in an offscreen window (SDL_VIDEODRIVER=offscreen).

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/desktop/desktop_window.h"
#include "engine/render/mip_levels.h"

namespace engine {
namespace {

/// Busy in every channel, so a blend taken in the wrong place or the wrong channel shows.
Bitmap noisy(int width, int height) {
    Bitmap bitmap(width, height);
    unsigned state = 12345;
    for (std::uint8_t& byte : bitmap.bytes()) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bitmap;
}

/// The bound texture's level `index`, the size of `level`.
std::vector<std::uint8_t> driver_level(int index, const Bitmap& level) {
    std::vector<std::uint8_t> bytes(level.bytes().size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, index, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

TEST(GlMipLevels, MatchTheDriversOwnWithinAStep) {
    DesktopWindow window(WindowSettings{64, 64, false, false, true, "mip levels test"});
    for (const auto& [width, height] : {std::pair{64, 64}, std::pair{48, 20}, std::pair{37, 13}, std::pair{1, 9}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        Bitmap level = noisy(width, height);
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.bytes().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Each level from the driver's level above it: rounding steps would otherwise add up down the chain.
        for (int index = 1; level.width() > 1 || level.height() > 1; ++index) {
            const Bitmap ours = half_size(level);
            level = ours;
            level.bytes() = driver_level(index, ours);
            int worst = 0;
            for (std::size_t i = 0; i < ours.bytes().size(); ++i) worst = std::max(worst, std::abs(ours.bytes()[i] - level.bytes()[i]));
            EXPECT_LE(worst, 1) << size << ", level " << index << " (" << ours.width() << "x" << ours.height() << ")";
        }
        glDeleteTextures(1, &name);
    }
}

}  // namespace
}  // namespace engine
