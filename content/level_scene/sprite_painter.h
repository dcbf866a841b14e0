#pragma once

// A small painter for the interface's pictures: shapes as signed distances in a
// picture's design units (y down, negative inside), laid layer over layer with
// anti-aliased edges.

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"

namespace content::painter {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// Distance to a circle.
float circle(Vec2 p, Vec2 centre, float radius);
/// Distance to a box with rounded corners.
float box(Vec2 p, Vec2 centre, Vec2 half_size, float corner_radius);
/// Distance to the line from `a` to `b`.
float segment(Vec2 p, Vec2 a, Vec2 b);
/// The point at `degrees` on a circle: 0 is to the right, 90 straight down.
Vec2 on_circle(Vec2 centre, float radius, float degrees);
/// Distance to the arc from `from` degrees turning `sweep` degrees clockwise on screen.
float arc(Vec2 p, Vec2 centre, float radius, float from, float sweep);

/// Signed distance to a simple polygon, its corners in order: the nearest edge, and the
/// sign from how many edges a ray to the right crosses.
template <std::size_t N>
float polygon(Vec2 p, const std::array<Vec2, N>& corners) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[j];
        nearest = std::min(nearest, segment(p, a, b));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

/// Turns points about `pivot` by `degrees`, clockwise on screen.
struct Turn {
    Turn(Vec2 about, float degrees)
        : pivot(about), cos(std::cos(glm::radians(degrees))), sin(std::sin(glm::radians(degrees))) {}

    Vec2 operator()(Vec2 p) const {
        const Vec2 q = p - pivot;
        return pivot + Vec2(q.x * cos - q.y * sin, q.x * sin + q.y * cos);
    }

    Vec2 pivot;
    float cos;
    float sin;
};

/// A picture painted layer over layer, each edge anti-aliased by its shape's distance.
class Picture {
public:
    /// `width` by `height` pixels showing `units_wide` design units across.
    Picture(int width, int height, float units_wide)
        : width_(width),
          height_(height),
          pixels_per_unit_(static_cast<float>(width) / units_wide),
          colour_(pixel_count(), Vec4(0.0f)),
          bleed_(pixel_count(), Vec3(0.0f)),
          bleed_distance_(pixel_count(), std::numeric_limits<float>::max()) {}

    float units_high() const { return static_cast<float>(height_) / pixels_per_unit_; }

    /// The shape worked out once at every pixel centre, for the several layers that paint it.
    /// Elsewhere it takes the nearest pixel centre's distance, within half a pixel: too little to see.
    template <class Shape>
    auto sampled(const Shape& shape) const {
        auto distances = std::make_shared<std::vector<float>>(pixel_count());
        for_each_pixel([&](std::size_t at, Vec2 p) { (*distances)[at] = shape(p); });
        return [distances, width = width_, height = height_, scale = pixels_per_unit_](Vec2 p) {
            const int x = std::clamp(static_cast<int>(p.x * scale), 0, width - 1);
            const int y = std::clamp(static_cast<int>(p.y * scale), 0, height - 1);
            return (*distances)[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        };
    }

    /// Lays `shade` (a colour, or a function from a point to one) over the picture
    /// where `shape` covers it; `blur` design units soften the edge.
    template <class Shape, class Shade>
    void paint(const Shape& shape, const Shade& shade, float blur = 0.0f) {
        const float edge_pixels = 1.0f + blur * pixels_per_unit_;
        for_each_pixel([&](std::size_t at, Vec2 p) {
            const float distance = shape(p) * pixels_per_unit_;
            const float cover = engine::clamp01(0.5f - distance / edge_pixels);
            if (cover <= 0.0f && distance >= bleed_distance_[at]) return;
            const Vec4 colour = shade_at(shade, p);
            if (distance < bleed_distance_[at]) {
                bleed_distance_[at] = distance;
                bleed_[at] = Vec3(colour);
            }
            const float alpha = colour.a * cover;
            colour_[at] = Vec4(Vec3(colour) * alpha, alpha) + colour_[at] * (1.0f - alpha);
        });
    }

    /// The picture in 8 bits a channel with straight alpha.
    engine::Bitmap bitmap() const;
    /// The picture as a texture, clamped at its borders.
    engine::TextureHandle finish() const;

private:
    std::size_t pixel_count() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }

    /// Calls `visit(index, centre)` for every pixel, its centre in design units.
    template <class Visit>
    void for_each_pixel(const Visit& visit) const {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                visit(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x),
                      Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / pixels_per_unit_);
            }
        }
    }

    template <class Shade>
    static Vec4 shade_at(const Shade& shade, Vec2 p) {
        if constexpr (std::is_invocable_v<Shade, Vec2>) {
            return shade(p);
        } else {
            return shade;
        }
    }

    int width_;
    int height_;
    float pixels_per_unit_;
    std::vector<Vec4> colour_;  // premultiplied
    std::vector<Vec3> bleed_;
    std::vector<float> bleed_distance_;  // pixels outside the nearest shape so far
};

/// A vertical gradient from `top` at y = 0 to `bottom` at y = `height`.
inline auto gradient(Vec4 top, Vec4 bottom, float height) {
    return [=](Vec2 p) { return glm::mix(top, bottom, engine::clamp01(p.y / height)); };
}

/// The colours every interface picture shares.
inline const Vec4 ink{0.04f, 0.03f, 0.07f, 1.0f};
inline const Vec4 shadow{0.0f, 0.0f, 0.0f, 0.55f};
inline const Vec4 bone_top{0.98f, 0.96f, 0.9f, 1.0f};
inline const Vec4 bone_bottom{0.74f, 0.72f, 0.7f, 1.0f};
inline const Vec4 amber_top{1.0f, 0.82f, 0.4f, 1.0f};
inline const Vec4 amber_bottom{0.93f, 0.5f, 0.14f, 1.0f};

/// Rim width round every picture, in design units: dark enough to read over the moonlit ground.
inline constexpr float rim = 3.5f;

/// A `width` by `height` pixel picture of `units_wide` design units across, clamped as finish()
/// makes it, that `paint` paints when the texture is first drawn: a run that draws nothing paints nothing.
engine::TextureHandle painted_on_first_use(int width, int height, float units_wide, std::function<void(Picture&)> paint);

/// A shape with a dark rim and a soft shadow, so it reads over the bright and dark parts of the scene alike.
template <class Shape>
void sticker(Picture& picture, const Shape& shape, Vec4 top = bone_top, Vec4 bottom = bone_bottom) {
    const Vec2 drop{1.5f, 2.5f};
    const auto outline = picture.sampled(shape);
    picture.paint([&](Vec2 p) { return outline(p - drop) - rim; }, shadow, 4.0f);
    picture.paint([&](Vec2 p) { return outline(p) - rim; }, ink);
    picture.paint(outline, gradient(top, bottom, picture.units_high()));
}

}  // namespace content::painter
