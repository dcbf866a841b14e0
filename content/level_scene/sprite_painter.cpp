/*
 * Computes distances from a point to simple shapes and turns a painted picture into a texture. The
 * shape functions hold no state; the painter reads their results as coverage, with zero on the
 * edge and negative values inside. Painting keeps colour premultiplied, and the conversion here
 * divides alpha out again and packs 8 bits a channel. The texture is made either at once from a
 * finished picture or later by a stored paint function.
 */
#include "content/level_scene/sprite_painter.h"

#include <cmath>
#include <cstdint>

namespace content::painter {

float circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float box(Vec2 p, Vec2 centre, Vec2 half_size, float corner_radius) {
    // With half size (10, 5), corner radius 2 and p 12 to the right of the centre, q is (4, -3):
    // the outside part gives 4, the inside part 0, and taking off 2 leaves 2.
    const Vec2 q = glm::abs(p - centre) - half_size + Vec2(corner_radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner_radius;
}

float segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    // Clamping keeps the nearest point between the ends; `a` and `b` must differ, since their
    // squared distance divides.
    const float t = engine::clamp01(glm::dot(p - a, along) / glm::dot(along, along));
    return glm::length(p - a - along * t);
}

Vec2 on_circle(Vec2 centre, float radius, float degrees) {
    const float radians = glm::radians(degrees);
    return centre + radius * Vec2(std::cos(radians), std::sin(radians));
}

float arc(Vec2 p, Vec2 centre, float radius, float from, float sweep) {
    const Vec2 q = p - centre;
    // Within the sweep the ring itself is nearest; outside it, one of the two ends is.
    if (engine::wrap_degrees(glm::degrees(std::atan2(q.y, q.x)) - from) <= sweep) return std::abs(glm::length(q) - radius);
    return std::min(glm::length(p - on_circle(centre, radius, from)),
                    glm::length(p - on_circle(centre, radius, from + sweep)));
}

namespace {

std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::lround(engine::clamp01(value) * 255.0f)); }

}  // namespace

engine::Bitmap Picture::bitmap() const {
    engine::Bitmap bitmap(width_, height_);
    std::uint8_t* out = bitmap.bytes().data();
    for (std::size_t at = 0; at < pixel_count(); ++at, out += 4) {
        const Vec4 colour = colour_[at];
        // Clear pixels (under half a step of 8-bit alpha) take the colour of the nearest shape,
        // so filtering and mipmaps keep the edges' colour instead of darkening them.
        const Vec3 rgb = colour.a > 1.0f / 512.0f ? Vec3(colour) / colour.a : bleed_[at];
        out[0] = channel(rgb.r);
        out[1] = channel(rgb.g);
        out[2] = channel(rgb.b);
        out[3] = channel(colour.a);
    }
    return bitmap;
}

engine::TextureHandle Picture::finish() const {
    // Clamped: filtering must not pull the opposite edge into a sprite's border.
    return std::make_shared<const engine::Texture>(bitmap(), engine::TextureWrap::clamp);
}

engine::TextureHandle painted_on_first_use(int width, int height, float units_wide, std::function<void(Picture&)> paint) {
    return std::make_shared<const engine::Texture>(
        width, height,
        [=] {
            Picture picture(width, height, units_wide);
            paint(picture);
            return picture.bitmap();
        },
        engine::TextureWrap::clamp);
}

}  // namespace content::painter
