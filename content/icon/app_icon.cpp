#include "content/icon/app_icon.h"

#include <algorithm>

#include "content/level_scene/sprite_painter.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec4;
using painter::box;
using painter::circle;
using painter::segment;

/// Design units across the icon; every figure below is in these.
constexpr float units = 256.0f;

const Vec4 sky_top{0.16f, 0.10f, 0.32f, 1.0f};
const Vec4 sky_bottom{0.04f, 0.03f, 0.10f, 1.0f};
const Vec4 moon{0.99f, 0.93f, 0.74f, 1.0f};
const Vec4 silhouette{0.02f, 0.02f, 0.04f, 1.0f};

/// The tile the rest sits on: rounded like the icons around it.
float tile(Vec2 p) { return box(p, {128, 128}, {120, 120}, 44); }

/// Both shapes at once: inside where both are.
float both(float a, float b) { return std::max(a, b); }
float either(float a, float b) { return std::min(a, b); }

/// The bike leaning back on its rear wheel, and its rider: thick strokes that
/// still read at 16 pixels.
float rider_and_bike(Vec2 p) {
    const Vec2 rear{84, 180};
    const Vec2 front{168, 128};
    constexpr float wheel = 27.0f;
    constexpr float tyre = 7.0f;
    float shape = either(std::abs(circle(p, rear, wheel)) - tyre, std::abs(circle(p, front, wheel)) - tyre);
    const Vec2 seat{114, 148};
    const Vec2 bars{150, 100};
    shape = either(shape, segment(p, rear, seat) - 8.0f);
    shape = either(shape, segment(p, seat, bars) - 9.0f);
    shape = either(shape, segment(p, bars, front) - 6.0f);
    // The rider: hips on the seat, back leaning forward, arms to the bars, a helmet.
    const Vec2 hips{110, 134};
    const Vec2 shoulders{122, 92};
    shape = either(shape, segment(p, hips, shoulders) - 11.0f);
    shape = either(shape, segment(p, shoulders, bars) - 6.0f);
    shape = either(shape, segment(p, hips, {128, 162}) - 8.0f);
    shape = either(shape, circle(p, {128, 68}, 15.0f));
    return shape;
}

float hill(Vec2 p) { return circle(p, {110, 472}, 262.0f); }

float tombstone(Vec2 p) {
    return either(circle(p, {204, 196}, 16.0f), box(p, {204, 214}, {16, 18}, 2));
}

}  // namespace

engine::Bitmap paint_app_icon(int size) {
    painter::Picture picture(size, size, units);
    picture.paint(tile, painter::gradient(sky_top, sky_bottom, units));
    picture.paint([](Vec2 p) { return both(tile(p), circle(p, {134, 116}, 80.0f)); }, moon);
    picture.paint([](Vec2 p) { return both(tile(p), either(hill(p), tombstone(p))); }, silhouette);
    picture.paint(rider_and_bike, silhouette);
    return picture.bitmap();
}

}  // namespace content
