/*
 * Computes tiled surface textures from hashed noise instead of loading images. A lattice hash
 * feeds smooth noise, three octaves of that make a fractal value, and each texture's lambda turns
 * such values into a colour per pixel. The texture functions hold their handle in a static, so
 * later calls share it, while the pixel loop waits inside the texture until its bitmap is wanted.
 * Fixed seeds make the result repeatable.
 */
#include "content/art_kit/painted_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"

namespace content {

namespace {

constexpr int texture_size = 128;

/// A repeatable hash of a lattice point, in [0, 1).
float lattice(int x, int y, int seed) {
    // Unsigned arithmetic, because these products overflow on purpose and signed overflow would be
    // undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and
    // never rounds up to 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / 16777216.0f;
}

/// Smooth noise that wraps every `period` lattice cells, so the texture tiles.
float wrapped_noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto at = [&](int dx, int dy) {
        // The second modulo brings negative remainders back into range. With period 8 and x = 7.5,
        // the right-hand neighbour is 8 % 8 = 0, the same point the next tile starts from.
        return lattice(((x0 + dx) % period + period) % period, ((y0 + dy) % period + period) % period, seed);
    };
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

/// Three octaves of wrapped noise in [0, 1).
float fractal(int px, int py, int seed) {
    float total = 0.0f, weight = 0.5f;
    for (int octave = 0, period = 8; octave < 3; ++octave, period *= 2, weight *= 0.5f) {
        const float scale = static_cast<float>(period) / static_cast<float>(texture_size);
        total += weight * wrapped_noise(static_cast<float>(px) * scale, static_cast<float>(py) * scale, period,
                                        seed + octave);
    }
    // The weights 0.5, 0.25 and 0.125 add up to 0.875, so dividing by it restores the full range.
    return total / 0.875f;
}

// The clamp must come before the cast: painters may exceed 1 (a bright dirt pebble reaches 0.85 ×
// 1.25), and converting an out-of-range float to a byte is undefined.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

/// Painted when first drawn, so a run that draws nothing paints nothing.
template <class Paint>
engine::TextureHandle paint(Paint paint_pixel) {
    // The painter is captured by copy because the texture outlives this call.
    return std::make_shared<const engine::Texture>(texture_size, texture_size, [paint_pixel] {
        engine::Bitmap bitmap(texture_size, texture_size);
        for (int y = 0; y < texture_size; ++y) {
            for (int x = 0; x < texture_size; ++x) {
                const engine::Vec3 colour = paint_pixel(x, y);
                bitmap.set_pixel(x, y, engine::Rgba8{channel(colour.r), channel(colour.g), channel(colour.b), 255});
            }
        }
        return bitmap;
    });
}

}  // namespace

engine::TextureHandle dirt_texture() {
    static const engine::TextureHandle texture = paint([](int x, int y) {
        const float soil = fractal(x, y, 11);
        const float pebble = lattice(x / 3, y / 3, 5) > 0.93f ? 0.25f : 0.0f;
        const float shade = 0.55f + 0.45f * soil + pebble;
        return engine::Vec3(0.85f, 0.75f, 0.62f) * shade;
    });
    return texture;
}

engine::TextureHandle track_texture() {
    static const engine::TextureHandle texture = paint([](int x, int y) {
        const float clay = fractal(x, y, 17);
        // Streaks run along u (the riding direction): noise that changes across the track only.
        const float streak = 0.7f * fractal(0, y, 29) + 0.3f * fractal(x, y, 31);
        // Hashing x / 2 and y / 2 gives each 2 × 2 block one value, so about 4% of the blocks
        // become bright grit.
        const float grit = lattice(x / 2, y / 2, 7) > 0.96f ? 0.18f : 0.0f;
        const float shade = 0.62f + 0.25f * clay + 0.25f * (streak - 0.5f) + grit;
        return engine::Vec3(0.95f, 0.78f, 0.58f) * shade;
    });
    return texture;
}

engine::TextureHandle stone_texture() {
    static const engine::TextureHandle texture = paint([](int x, int y) {
        const float grain = fractal(x, y, 23);
        // Noise close to its midpoint traces thin winding contours, which are darkened to 60% as
        // cracks.
        const float crack = std::abs(fractal(x, y, 41) - 0.5f) < 0.02f ? 0.6f : 1.0f;
        return engine::Vec3(0.7f + 0.3f * grain) * crack;
    });
    return texture;
}

// Bands are 128 / 4 = 32 texels wide, so four fit across: x + y = 128 gives band 4, yellow like
// band 0, and the pattern meets itself at the edge.
engine::TextureHandle warning_stripes_texture() {
    static const engine::TextureHandle texture = paint([](int x, int y) {
        // Diagonal bands a quarter of the texture wide.
        const bool yellow = ((x + y) / (texture_size / 4)) % 2 == 0;
        const float wear = 0.85f + 0.15f * fractal(x, y, 3);
        return (yellow ? engine::Vec3(0.95f, 0.75f, 0.1f) : engine::Vec3(0.08f)) * wear;
    });
    return texture;
}

}  // namespace content
