/*
 * Shrinks an image to half its size by blending, for each new pixel, the four texels around its
 * centre. tap() works out the two texels and the weight along one axis; half_size() uses it once
 * for the row and once for the column, then blends across and down.
 */
#include "engine/render/mip_levels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

/// Where a smaller level's pixel centre falls along one axis of the larger: the two texels to blend
/// and the far one's weight.
struct Tap {
    int near = 0;
    int far = 0;
    float weight = 0.0f;
};

// Halves are added and taken away because a pixel's centre lies half a pixel past its index. From
// 5 texels to 2, index 0 falls at 0.5 * 5 / 2 - 0.5 = 0.75, giving texels 0 and 1 with weight
// 0.75; index 1 falls at 3.25, giving 3 and 4 with weight 0.25. From 4 to 2 the weight is 0.5, a
// plain average.
Tap tap(int index, int from_size, int to_size) {
    const float centre = (static_cast<float>(index) + 0.5f) * static_cast<float>(from_size) / static_cast<float>(to_size) - 0.5f;
    const float floor = std::floor(centre);
    const int near = std::clamp(static_cast<int>(floor), 0, from_size - 1);
    // On an axis one texel long, far is held at 0 as well, so both reads stay inside the image.
    return Tap{near, std::min(near + 1, from_size - 1), centre - floor};
}

}  // namespace

Bitmap half_size(const Bitmap& level) {
    const int width = std::max(1, level.width() / 2);
    const int height = std::max(1, level.height() / 2);
    Bitmap smaller(width, height);
    const auto& from = level.bytes();
    auto& to = smaller.bytes();
    const auto row_bytes = static_cast<std::size_t>(level.width()) * 4;
    for (int y = 0; y < height; ++y) {
        const Tap row = tap(y, level.height(), height);
        const std::size_t near_row = static_cast<std::size_t>(row.near) * row_bytes;
        const std::size_t far_row = static_cast<std::size_t>(row.far) * row_bytes;
        for (int x = 0; x < width; ++x) {
            const Tap column = tap(x, level.width(), width);
            const std::size_t near_column = static_cast<std::size_t>(column.near) * 4;
            const std::size_t far_column = static_cast<std::size_t>(column.far) * 4;
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            for (std::size_t channel = 0; channel < 4; ++channel) {
                const auto texel = [&](std::size_t row_start, std::size_t column_start) {
                    return static_cast<float>(from[row_start + column_start + channel]);
                };
                const float top = std::lerp(texel(near_row, near_column), texel(near_row, far_column), column.weight);
                const float bottom = std::lerp(texel(far_row, near_column), texel(far_row, far_column), column.weight);
                // Weights lie from 0 up to 1, so the blend stays within 0 to 255 and the rounded
                // value fits a byte.
                to[at + channel] = static_cast<std::uint8_t>(std::lround(std::lerp(top, bottom, row.weight)));
            }
        }
    }
    return smaller;
}

}  // namespace engine
