#include "content/level_scene/level_sprites.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "content/level_scene/sprite_painter.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "game/levels.h"

namespace content {

namespace level_sprite {

std::string badge(int number) { return fmt::format("level/badge_{}", number); }

}  // namespace level_sprite

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;


using painter::arc;
using painter::box;
using painter::circle;
using painter::gradient;
using painter::on_circle;
using painter::Picture;
using painter::polygon;
using painter::segment;
using painter::sticker;
using painter::Turn;
using painter::amber_bottom;
using painter::amber_top;
using painter::bone_top;
using painter::ink;

// Icons are 100 design units square.
constexpr float icon_units = 100.0f;

/// The pad under each control: a dark glassy fill and a light rim, white enough to take the button's tint.
void paint_pad(Picture& picture) {
    const auto body = [](Vec2 p) { return box(p, {50, 50}, {47, 47}, 18); };
    picture.paint(body, gradient(Vec4(0.42f, 0.42f, 0.46f, 0.82f), Vec4(0.2f, 0.2f, 0.24f, 0.82f), icon_units));
    picture.paint([&](Vec2 p) { return std::abs(body(p) + 2.2f) - 1.4f; }, Vec4(1.0f, 1.0f, 1.0f, 0.95f));
}

/// A rider's helmet seen from the side, facing the way the bike rides.
void paint_helmet(Picture& picture) {
    const auto shell = [](Vec2 p) { return std::min(circle(p, {46, 47}, 36), box(p, {63, 72}, {25, 12}, 10)); };
    const auto visor = [&](Vec2 p) { return std::max(shell(p) + 5.0f, box(p, {72, 49}, {22, 10}, 7)); };
    sticker(picture, shell, Vec4(0.95f, 0.26f, 0.18f, 1.0f), Vec4(0.52f, 0.07f, 0.07f, 1.0f));
    picture.paint([&](Vec2 p) { return std::max(arc(p, {46, 47}, 27, 168, 122) - 3.5f, -visor(p) - 2.5f); }, bone_top);
    picture.paint([&](Vec2 p) { return visor(p) - 2.5f; }, ink);
    picture.paint(visor, gradient(Vec4(0.2f, 0.28f, 0.48f, 1.0f), Vec4(0.03f, 0.04f, 0.1f, 1.0f), 60.0f));
    picture.paint([&](Vec2 p) { return std::max(segment(p, {62, 44}, {84, 44}) - 1.6f, visor(p) + 2.0f); },
                  Vec4(1.0f, 1.0f, 1.0f, 0.55f));
    picture.paint([](Vec2 p) { return circle(p, {32, 28}, 6); }, Vec4(1.0f, 1.0f, 1.0f, 0.5f), 7.0f);
}

/// A side-on motorbike facing right, tipped `tilt` degrees about `pivot` (negative: nose up).
/// Its rider is apart from it, so the two can be told apart at a glance.
struct TippedBike {
    TippedBike(float tilt, Vec2 pivot) : upright(pivot, -tilt) {}

    static constexpr Vec2 rear{24, 76};
    static constexpr Vec2 front{76, 76};

    Turn upright;

    float bike(Vec2 p) const {
        const Vec2 q = upright(p);
        const float wheels = std::min(std::abs(circle(q, rear, 11.5f)), std::abs(circle(q, front, 11.5f))) - 3.2f;
        const float hubs = std::min(circle(q, rear, 3.0f), circle(q, front, 3.0f));
        const std::array<Vec2, 6> engine_and_tank{Vec2(36, 61), Vec2(46, 55), Vec2(64, 55), Vec2(68, 61), Vec2(58, 71),
                                                  Vec2(42, 71)};
        const float body = polygon(q, engine_and_tank) - 1.5f;
        const float frame = std::min({segment(q, rear, {44, 70}), segment(q, {28, 59}, {48, 57}), segment(q, front, {66, 48}),
                                      segment(q, {62, 46}, {71, 44})}) -
                            3.2f;
        return std::min({wheels, hubs, body, frame});
    }

    float rider(Vec2 p) const {
        const Vec2 q = upright(p);
        return std::min({circle(q, {51, 38}, 6.5f), segment(q, {44, 56}, {51, 45}) - 5.0f, segment(q, {52, 47}, {65, 47}) - 3.0f,
                         segment(q, {44, 56}, {56, 62}) - 4.0f, segment(q, {56, 62}, {54, 72}) - 3.0f});
    }
};

/// A curved arrow over the top of an icon, its head to the right (turning clockwise) or the left.
float turn_arrow(Vec2 p, bool clockwise) {
    constexpr Vec2 centre{50, 85};
    constexpr float radius = 73.0f;
    constexpr float from = 244.0f;
    constexpr float sweep = 52.0f;
    const float end = clockwise ? from + sweep : from;
    const float radians = glm::radians(end);
    const Vec2 tip_at = on_circle(centre, radius, end);
    const Vec2 along = Vec2(-std::sin(radians), std::cos(radians)) * (clockwise ? 1.0f : -1.0f);
    const Vec2 across{-along.y, along.x};
    const std::array<Vec2, 3> head{tip_at + along * 12.0f, tip_at + across * 10.0f - along * 2.0f,
                                   tip_at - across * 10.0f - along * 2.0f};
    return std::min(arc(p, centre, radius, from, sweep) - 4.0f, polygon(p, head));
}

/// Leaning back lifts the front wheel; leaning forward dips it.
void paint_lean(Picture& picture, bool forward) {
    const TippedBike tipped(forward ? 12.0f : -12.0f, forward ? Vec2(76, 86) : Vec2(24, 86));
    const auto arrow = picture.sampled([=](Vec2 p) { return turn_arrow(p, forward); });
    const auto rider = picture.sampled([&](Vec2 p) { return tipped.rider(p); });
    sticker(picture, [&](Vec2 p) { return std::min({tipped.bike(p), rider(p), arrow(p)}); });
    picture.paint([&](Vec2 p) { return rider(p) - 1.8f; }, ink);
    picture.paint(rider, gradient(Vec4(0.95f, 0.3f, 0.2f, 1.0f), Vec4(0.55f, 0.08f, 0.08f, 1.0f), 80.0f));
    picture.paint(arrow, gradient(amber_top, amber_bottom, 40.0f));
}

/// A foot pedal: a grooved pad of `half_size` on an arm down to its pivot, tipped back a little.
void paint_pedal(Picture& picture, Vec2 half_size, int grooves, Vec4 top, Vec4 bottom) {
    constexpr Vec2 pivot{50, 86};
    constexpr Vec2 pad_centre{50, 42};
    const Turn upright(pivot, -12.0f);
    const auto pad = [=](Vec2 p) { return box(upright(p), pad_centre, half_size, 7); };
    sticker(picture, [=](Vec2 p) {
        const Vec2 q = upright(p);
        return std::min({pad(p), segment(q, pad_centre, pivot) - 5.0f, circle(q, pivot, 8.0f)});
    });
    picture.paint(pad, gradient(top, bottom, 80.0f));
    const float spacing = 2.0f * half_size.y / static_cast<float>(grooves + 1);
    const float groove_half = half_size.x - 8.0f;
    picture.paint([=](Vec2 p) {
        const Vec2 q = upright(p) - pad_centre;
        // The nearest groove line: rows spaced evenly across the pad.
        const float row = std::clamp(std::round((q.y + half_size.y) / spacing), 1.0f, static_cast<float>(grooves));
        const float y = row * spacing - half_size.y;
        return segment(q, {-groove_half, y}, {groove_half, y}) - 1.6f;
    }, Vec4(ink.r, ink.g, ink.b, 0.75f));
}

/// An arrow up off a line of ground.
void paint_lift(Picture& picture) {
    const std::array<Vec2, 7> arrow{Vec2(50, 12), Vec2(84, 48), Vec2(62, 48), Vec2(62, 74), Vec2(38, 74), Vec2(38, 48),
                                    Vec2(16, 48)};
    sticker(picture, [&](Vec2 p) { return std::min(polygon(p, arrow) - 3.0f, box(p, {50, 88}, {30, 3}, 3)); });
    picture.paint([&](Vec2 p) { return polygon(p, arrow) - 3.0f; }, gradient(amber_top, amber_bottom, 80.0f));
}

void paint_pause(Picture& picture) {
    sticker(picture, [](Vec2 p) { return std::min(box(p, {35, 50}, {9, 28}, 4), box(p, {65, 50}, {9, 28}, 4)); });
}

/// A circular arrow: ride the level again.
void paint_restart(Picture& picture) {
    constexpr Vec2 centre{50, 52};
    constexpr float radius = 27.0f;
    constexpr float from = 320.0f;
    constexpr float sweep = 285.0f;
    const float end = glm::radians(from + sweep);
    const Vec2 tip_at = on_circle(centre, radius, from + sweep);
    const Vec2 along{-std::sin(end), std::cos(end)};
    const Vec2 across{-along.y, along.x};
    const std::array<Vec2, 3> head{tip_at + along * 14.0f, tip_at + across * 13.0f - along * 2.0f,
                                   tip_at - across * 13.0f - along * 2.0f};
    sticker(picture, [&](Vec2 p) { return std::min(arc(p, centre, radius, from, sweep) - 6.0f, polygon(p, head)); });
}

/// Distance to the centre lines of a digit's strokes, the digit drawn in a box 0.5 wide and 1 high.
float digit_strokes(Vec2 q, int digit) {
    const auto line = [q](float ax, float ay, float bx, float by) { return segment(q, {ax, ay}, {bx, by}); };
    const auto bend = [q](float cx, float cy, float r, float from, float sweep) { return arc(q, {cx, cy}, r, from, sweep); };
    switch (digit) {
        case 0:
            return std::min({bend(0.25f, 0.25f, 0.25f, 180, 180), bend(0.25f, 0.75f, 0.25f, 0, 180),
                             line(0, 0.25f, 0, 0.75f), line(0.5f, 0.25f, 0.5f, 0.75f)});
        case 1: return std::min({line(0.3f, 0, 0.3f, 1), line(0.3f, 0, 0.08f, 0.16f), line(0.1f, 1, 0.5f, 1)});
        case 2: return std::min({bend(0.25f, 0.27f, 0.25f, 160, 220), line(0.485f, 0.355f, 0, 1), line(0, 1, 0.5f, 1)});
        case 3: return std::min(bend(0.25f, 0.25f, 0.23f, 200, 250), bend(0.25f, 0.74f, 0.26f, 270, 250));
        case 4: return std::min({line(0.38f, 0, 0, 0.68f), line(0, 0.68f, 0.52f, 0.68f), line(0.38f, 0, 0.38f, 1)});
        case 5: return std::min({line(0.47f, 0, 0.07f, 0), line(0.07f, 0, 0.05f, 0.47f), bend(0.23f, 0.69f, 0.28f, 230, 275)});
        // A ring and the stem curving up from its left side to the top right.
        case 6: return std::min(bend(0.25f, 0.72f, 0.26f, 0, 360), bend(0.775f, 0.72f, 0.785f, 180, 63));
        case 7: return std::min(line(0, 0, 0.5f, 0), line(0.5f, 0, 0.14f, 1));
        case 8: return std::min(bend(0.25f, 0.245f, 0.215f, 0, 360), bend(0.25f, 0.725f, 0.265f, 0, 360));
        default: return digit_strokes(Vec2(0.5f, 1.0f) - q, 6);  // a 9 is a 6 turned half round
    }
}

/// Distance to the strokes of a number `height` units high, centred on `centre`.
float number_strokes(Vec2 p, const std::string& digits, Vec2 centre, float height) {
    constexpr float advance = 0.74f;  // a digit's width and the gap to the next, in heights
    const float width = 0.5f + advance * static_cast<float>(digits.size() - 1);
    // Far from the number its box is near enough, and saves the strokes' work over most of the picture.
    const float outside = box(p, centre, Vec2(width, 1.0f) * height * 0.5f, 0.0f);
    if (outside > 0.25f * height) return outside;
    const Vec2 origin = centre - Vec2(width, 1.0f) * height * 0.5f;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const Vec2 q = (p - origin) / height - Vec2(advance * static_cast<float>(i), 0.0f);
        nearest = std::min(nearest, digit_strokes(q, digits[i] - '0'));
    }
    return nearest * height;
}

/// A blank tombstone, 100 by 125 design units, for the levels' numbers to be lit in.
void paint_tombstone(Picture& picture) {
    const auto face = [](Vec2 p) { return std::min(circle(p, {50, 46}, 36), box(p, {50, 78}, {36, 32}, 0)); };
    sticker(picture, [&](Vec2 p) { return std::min(face(p), box(p, {50, 112}, {42, 7}, 2.5f)); },
            Vec4(0.76f, 0.76f, 0.84f, 1.0f), Vec4(0.4f, 0.4f, 0.5f, 1.0f));
    picture.paint([&](Vec2 p) { return std::abs(face(p) + 6.0f) - 0.9f; }, Vec4(0.18f, 0.17f, 0.26f, 0.55f));
}

constexpr int badge_width = 112;
constexpr int badge_height = 140;

/// The blank tombstone, painted once for all the badges.
const Picture& blank_tombstone() {
    static const Picture tombstone = [] {
        Picture picture(badge_width, badge_height, icon_units);
        paint_tombstone(picture);
        return picture;
    }();
    return tombstone;
}

/// A level's badge: its number lit in amber on a copy of the blank tombstone.
void paint_badge(Picture& picture, int number) {
    picture = blank_tombstone();
    const std::string digits = std::to_string(number);
    // Strokes a fifth of the digits' height: bold enough to read at a few dozen pixels.
    constexpr float height = 42.0f;
    constexpr float half_stroke = 0.1f * height;
    const auto strokes = picture.sampled([&](Vec2 p) { return number_strokes(p, digits, {50, 66}, height) - half_stroke; });
    picture.paint([&](Vec2 p) { return strokes(p) - 2.0f; }, ink);
    picture.paint(strokes, gradient(amber_top, amber_bottom, 90.0f));
}

/// A sprite `width` by `height` pixels (or `size` square), painted when first drawn.
engine::TextureHandle icon(int width, int height, std::function<void(Picture&)> paint) {
    return painter::painted_on_first_use(width, height, icon_units, std::move(paint));
}
engine::TextureHandle icon(int size, std::function<void(Picture&)> paint) { return icon(size, size, std::move(paint)); }

LevelSpriteTextures paint_level_sprites() {
    const auto pedal = [](Vec2 half_size, int grooves, Vec4 top, Vec4 bottom) {
        return icon(160, [=](Picture& picture) { paint_pedal(picture, half_size, grooves, top, bottom); });
    };
    LevelSpriteTextures painted{
        {level_sprite::pad, icon(192, paint_pad)},
        {level_sprite::helmet, icon(128, paint_helmet)},
        {level_sprite::lean_back, icon(160, [](Picture& picture) { paint_lean(picture, false); })},
        {level_sprite::lean_forward, icon(160, [](Picture& picture) { paint_lean(picture, true); })},
        {level_sprite::brake, pedal({30, 17}, 3, Vec4(1.0f, 0.55f, 0.48f, 1.0f), Vec4(0.72f, 0.16f, 0.13f, 1.0f))},
        {level_sprite::throttle, pedal({17, 30}, 5, Vec4(0.72f, 1.0f, 0.55f, 1.0f), Vec4(0.24f, 0.62f, 0.2f, 1.0f))},
        {level_sprite::lift, icon(160, paint_lift)},
        {level_sprite::pause, icon(128, paint_pause)},
        {level_sprite::restart, icon(128, paint_restart)},
    };
    for (int number = 1; number <= game::levels::count; ++number) {  // a tombstone for each level
        painted.emplace(level_sprite::badge(number),
                        icon(badge_width, badge_height, [number](Picture& picture) { paint_badge(picture, number); }));
    }
    return painted;
}

}  // namespace

const LevelSpriteTextures& level_sprite_textures() {
    static const LevelSpriteTextures textures = paint_level_sprites();
    return textures;
}

void add_level_sprites(engine::Engine& engine) { add_sprite_textures(engine, level_sprite_textures()); }

void add_sprite_textures(engine::Engine& engine, const LevelSpriteTextures& textures) {
    engine::UiSystem* ui = engine.module<engine::UiSystem>();
    engine::Renderer* renderer = engine.module<engine::Renderer>();
    for (const auto& [name, texture] : textures) {
        if (ui) ui->sprites().add(name, Vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height())));
        if (renderer) renderer->add_ui_texture(name, texture);
    }
}

}  // namespace content
