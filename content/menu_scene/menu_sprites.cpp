#include "content/menu_scene/menu_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "content/level_scene/level_sprites.h"
#include "content/level_scene/sprite_painter.h"
#include "engine/core/engine.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec4;
using painter::arc;
using painter::box;
using painter::circle;
using painter::gradient;
using painter::Picture;
using painter::polygon;
using painter::segment;
using painter::sticker;

constexpr float icon_units = 100.0f;
const Vec4 red_top{0.95f, 0.3f, 0.22f, 1.0f};
const Vec4 red_bottom{0.6f, 0.08f, 0.08f, 1.0f};

/// The red bar struck through a switched-off picture.
float strike(Vec2 p) { return segment(p, {20, 20}, {80, 80}) - 6.0f; }

/// A switch picture: the symbol, struck through in red when the switch is off.
template <class Symbol>
engine::TextureHandle paint_switch(const Symbol& symbol, bool on) {
    Picture picture(128, 128, icon_units);
    if (on) {
        sticker(picture, symbol);
    } else {
        // Dimmed, so "off" reads before the bar is seen.
        sticker(picture, symbol, Vec4(0.55f, 0.55f, 0.6f, 1.0f), Vec4(0.35f, 0.35f, 0.42f, 1.0f));
        sticker(picture, strike, red_top, red_bottom);
    }
    return picture.finish();
}

float speaker(Vec2 p) {
    const std::array<Vec2, 6> cone{Vec2(18, 38), Vec2(34, 38), Vec2(54, 20), Vec2(54, 80), Vec2(34, 62), Vec2(18, 62)};
    const float waves = std::min(arc(p, {54, 50}, 16, 300, 120) - 3.5f, arc(p, {54, 50}, 30, 305, 110) - 3.5f);
    return std::min(polygon(p, cone), waves);
}

float note(Vec2 p) {
    const float heads = std::min(circle(p, {32, 74}, 11), circle(p, {70, 66}, 11));
    const float stems = std::min(box(p, {41, 46}, {3.5f, 28}, 1), box(p, {79, 38}, {3.5f, 28}, 1));
    const std::array<Vec2, 4> beam{Vec2(38, 18), Vec2(82, 10), Vec2(82, 22), Vec2(38, 30)};
    return std::min({heads, stems, polygon(p, beam)});
}

float phone_shaking(Vec2 p) {
    const float body = std::abs(box(p, {50, 50}, {17, 30}, 6)) - 3.5f;
    const float button = circle(p, {50, 72}, 3.5f);
    const float shakes = std::min({segment(p, {20, 36}, {20, 64}), segment(p, {10, 42}, {10, 58}), segment(p, {80, 36}, {80, 64}),
                                   segment(p, {90, 42}, {90, 58})}) -
                         3.0f;
    return std::min({body, button, shakes});
}

/// A sheet ghost: round head, a body with a wavy hem, two eye holes.
float sheet_ghost(Vec2 p) {
    const float sheet = std::min(circle(p, {50, 40}, 26), box(p, {50, 60}, {26, 22}, 0));
    // The hem: three scallops bitten out of the bottom edge.
    const float hem = std::min({circle(p, {33, 86}, 8), circle(p, {50, 86}, 8), circle(p, {67, 86}, 8)});
    const float eyes = std::min(circle(p, {41, 40}, 5.5f), circle(p, {59, 40}, 5.5f));
    return std::max({sheet, -hem, -eyes});
}

engine::TextureHandle paint_lock() {
    Picture picture(96, 96, icon_units);
    const auto shape = [](Vec2 p) {
        const float shackle = arc(p, {50, 40}, 18, 180, 180) - 5.0f;
        const float legs = std::min(box(p, {32, 46}, {5, 8}, 0), box(p, {68, 46}, {5, 8}, 0));
        return std::min({shackle, legs, box(p, {50, 66}, {28, 22}, 6)});
    };
    sticker(picture, shape, Vec4(0.85f, 0.86f, 0.92f, 1.0f), Vec4(0.45f, 0.46f, 0.55f, 1.0f));
    picture.paint([](Vec2 p) { return std::min(circle(p, {50, 62}, 5), box(p, {50, 72}, {2.5f, 7}, 1)); }, painter::ink);
    return picture.finish();
}

/// The outline of a level's tombstone picture (100 by 125 units), which the glow and the veil fit.
float tombstone(Vec2 p) {
    return std::min({circle(p, {50, 46}, 36), box(p, {50, 78}, {36, 32}, 0), box(p, {50, 112}, {42, 7}, 2.5f)});
}

/// The stone's outline, lit from outside.
engine::TextureHandle paint_highlight() {
    Picture picture(112, 140, 100.0f);
    const auto stone = tombstone;
    picture.paint([&](Vec2 p) { return std::abs(stone(p) - 4.0f) - 3.0f; }, Vec4(1.0f, 0.75f, 0.3f, 0.8f), 6.0f);
    picture.paint([&](Vec2 p) { return std::abs(stone(p) - 2.0f) - 1.2f; }, Vec4(1.0f, 0.9f, 0.6f, 1.0f));
    return picture.finish();
}

/// The stone darkened, its rim included, so a locked level reads as out of reach.
engine::TextureHandle paint_lock_veil() {
    Picture picture(112, 140, 100.0f);
    picture.paint([](Vec2 p) { return tombstone(p) - painter::rim; }, Vec4(0.02f, 0.02f, 0.06f, 0.6f));
    return picture.finish();
}

engine::TextureHandle paint_page_glow() {
    Picture picture(128, 64, icon_units);
    picture.paint([](Vec2 p) { return box(p, {50, 25}, {34, 10}, 10); }, Vec4(0.6f, 0.7f, 1.0f, 0.6f), 14.0f);
    return picture.finish();
}

engine::TextureHandle paint_page_icon(bool current, int pixels) {
    Picture picture(pixels, pixels, icon_units);
    const auto dot = [](Vec2 p) { return circle(p, {50, 50}, 34); };
    if (current) {
        sticker(picture, dot, painter::amber_top, painter::amber_bottom);
    } else {
        sticker(picture, dot, Vec4(0.6f, 0.6f, 0.7f, 1.0f), Vec4(0.35f, 0.35f, 0.45f, 1.0f));
    }
    return picture.finish();
}

engine::TextureHandle paint_arrow(bool right) {
    Picture picture(128, 128, icon_units);
    const std::array<Vec2, 3> head = right ? std::array<Vec2, 3>{Vec2(34, 18), Vec2(78, 50), Vec2(34, 82)}
                                           : std::array<Vec2, 3>{Vec2(66, 18), Vec2(22, 50), Vec2(66, 82)};
    sticker(picture, [&](Vec2 p) { return polygon(p, head) - 4.0f; }, painter::amber_top, painter::amber_bottom);
    return picture.finish();
}

LevelSpriteTextures paint_menu_sprites() {
    return {
        {menu_sprite::sound_on, paint_switch(speaker, true)},
        {menu_sprite::sound_off, paint_switch(speaker, false)},
        {menu_sprite::music_on, paint_switch(note, true)},
        {menu_sprite::music_off, paint_switch(note, false)},
        {menu_sprite::vibration_on, paint_switch(phone_shaking, true)},
        {menu_sprite::vibration_off, paint_switch(phone_shaking, false)},
        {menu_sprite::ghosts_on, paint_switch(sheet_ghost, true)},
        {menu_sprite::ghosts_off, paint_switch(sheet_ghost, false)},
        {menu_sprite::lock, paint_lock()},
        {menu_sprite::lock_veil, paint_lock_veil()},
        {menu_sprite::highlight, paint_highlight()},
        {menu_sprite::page_glow, paint_page_glow()},
        // The current page's icon is half as wide again: the size change is part of the highlight.
        {menu_sprite::page_icon, paint_page_icon(false, 28)},
        {menu_sprite::page_icon_current, paint_page_icon(true, 42)},
        {menu_sprite::arrow_left, paint_arrow(false)},
        {menu_sprite::arrow_right, paint_arrow(true)},
    };
}

/// Painted on first use and shared by every menu of the run: they never change.
const LevelSpriteTextures& menu_sprite_textures() {
    static const LevelSpriteTextures textures = paint_menu_sprites();
    return textures;
}

}  // namespace

void add_menu_sprites(engine::Engine& engine) {
    add_level_sprites(engine);
    add_sprite_textures(engine, menu_sprite_textures());
}

}  // namespace content
