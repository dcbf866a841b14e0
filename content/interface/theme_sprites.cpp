// The theme's pictures: a slab of carved night stone with a moonlit groove and four rivets, a button
// face with a bevel that catches the moon on top and a dark lip below (and the same face pushed in),
// and a soft lantern glow for the focused button. Each is small and drawn nine-sliced, so one
// picture serves every size of panel and button.
#include "content/interface/theme_sprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "content/level_scene/sprite_painter.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_system.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec4;
using painter::box;
using painter::circle;
using painter::gradient;
using painter::ink;
using painter::Picture;

/// Every theme picture: 96 pixels square, one design unit a pixel.
constexpr int side = 96;
constexpr float units = 96.0f;
constexpr Vec2 middle{48.0f, 48.0f};

// Every edge of every picture lies within these, so what they leave in the middle is the face's
// gradient alone (or nothing, for the focus glow).
constexpr float card_border = 40.0f;
constexpr float button_border = 30.0f;
constexpr float focus_border = 40.0f;

const auto card_face = gradient(Vec4(0.2f, 0.21f, 0.29f, 1.0f), Vec4(0.08f, 0.08f, 0.13f, 1.0f), units);

Vec4 button_face(bool pushed, Vec2 p) {
    const Vec4 top = pushed ? Vec4(0.68f, 0.66f, 0.64f, 1.0f) : Vec4(1.0f, 0.98f, 0.95f, 1.0f);
    const Vec4 bottom = pushed ? Vec4(0.82f, 0.8f, 0.78f, 1.0f) : Vec4(0.7f, 0.68f, 0.66f, 1.0f);
    return gradient(top, bottom, units)(p);
}

/// The colours a picture painted by `face` shows at the top and bottom of the middle `border` leaves.
template <typename Face>
engine::PlainMiddle middle_of(float border, Face face) {
    return {face(Vec2(middle.x, border)), face(Vec2(middle.x, static_cast<float>(side) - border))};
}

void paint_card(Picture& picture) {
    const auto slab = [](Vec2 p) { return box(p, middle, {45, 45}, 16); };
    picture.paint([&](Vec2 p) { return slab(p - Vec2(0, 2)) - 1.0f; }, painter::shadow, 3.0f);
    picture.paint([&](Vec2 p) { return slab(p) - 1.5f; }, ink);
    picture.paint(slab, card_face);
    // Moonlight on the top edge of the slab, shade on its bottom.
    picture.paint([&](Vec2 p) { return std::max(std::abs(slab(p) + 2.0f) - 1.2f, p.y - 30.0f); },
                  Vec4(0.66f, 0.7f, 0.86f, 0.55f));
    picture.paint([&](Vec2 p) { return std::max(std::abs(slab(p) + 2.0f) - 1.2f, 66.0f - p.y); },
                  Vec4(0.0f, 0.0f, 0.0f, 0.45f));
    // The carved groove a little inside the edge: a dark cut with a lit lower lip.
    const auto groove = [](Vec2 p) { return std::abs(box(p, middle, {33, 33}, 8)) - 1.0f; };
    picture.paint([&](Vec2 p) { return groove(p - Vec2(0, 1.2f)); }, Vec4(0.62f, 0.66f, 0.82f, 0.35f));
    picture.paint(groove, Vec4(0.02f, 0.02f, 0.05f, 0.8f));
    for (const Vec2 rivet : {Vec2(21, 21), Vec2(75, 21), Vec2(21, 75), Vec2(75, 75)}) {
        picture.paint([&](Vec2 p) { return circle(p, rivet, 3.2f); }, ink);
        picture.paint([&](Vec2 p) { return circle(p, rivet, 2.2f); }, gradient(painter::amber_top, painter::amber_bottom, 80.0f));
    }
}

/// White and greys, so the button's tone tints it; `pushed` drops the face onto its lip.
void paint_button(Picture& picture, bool pushed) {
    const float lip = pushed ? 1.5f : 6.0f;
    const auto outline = [](Vec2 p) { return box(p, middle, {45, 42}, 16); };
    const auto face = [&](Vec2 p) { return box(p, middle - Vec2(0, lip * 0.5f), {42, 39 - lip * 0.5f}, 14); };
    picture.paint([&](Vec2 p) { return outline(p - Vec2(0, 2)) - 1.0f; }, painter::shadow, 3.0f);
    picture.paint([&](Vec2 p) { return outline(p) - 1.5f; }, ink);
    picture.paint(outline, Vec4(0.38f, 0.36f, 0.36f, 1.0f));  // the lip, seen below the face
    picture.paint(face, [pushed](Vec2 p) { return button_face(pushed, p); });
    if (!pushed) {
        // The bevel's lit upper rim.
        picture.paint([&](Vec2 p) { return std::max(std::abs(face(p) + 2.5f) - 1.3f, p.y - 40.0f); },
                      Vec4(1.0f, 1.0f, 1.0f, 0.7f));
    }
}

void paint_focus(Picture& picture) {
    const auto ring = [](Vec2 p) { return std::abs(box(p, middle, {36, 36}, 18)) - 2.5f; };
    picture.paint([&](Vec2 p) { return ring(p) - 3.0f; }, Vec4(1.0f, 1.0f, 1.0f, 0.45f), 7.0f);
    picture.paint(ring, Vec4(1.0f, 1.0f, 1.0f, 1.0f));
}

/// A theme picture with the `border` it keeps when stretched and its `plain_middle`, painted when first drawn.
ThemeSprite lazy_sprite(float border, engine::PlainMiddle plain_middle, std::function<void(Picture&)> paint) {
    return {painter::painted_on_first_use(side, side, units, std::move(paint)), border, plain_middle};
}

}  // namespace

const std::map<std::string, ThemeSprite, std::less<>>& theme_sprite_textures() {
    namespace theme = engine::ui::theme;
    static const std::map<std::string, ThemeSprite, std::less<>> sprites{
        {theme::card_sprite, lazy_sprite(card_border, middle_of(card_border, card_face), paint_card)},
        {theme::button_sprite,
         lazy_sprite(button_border, middle_of(button_border, [](Vec2 p) { return button_face(false, p); }),
                     [](Picture& picture) { paint_button(picture, false); })},
        {theme::button_pressed_sprite,
         lazy_sprite(button_border, middle_of(button_border, [](Vec2 p) { return button_face(true, p); }),
                     [](Picture& picture) { paint_button(picture, true); })},
        {theme::focus_sprite, lazy_sprite(focus_border, engine::PlainMiddle{}, paint_focus)},
    };
    return sprites;
}

void add_theme_sprites(engine::Engine& engine) {
    engine::UiSystem* ui = engine.module<engine::UiSystem>();
    engine::Renderer* renderer = engine.module<engine::Renderer>();
    for (const auto& [name, sprite] : theme_sprite_textures()) {
        if (ui) ui->sprites().add(name, Vec2(static_cast<float>(side)), {}, sprite.border, sprite.plain_middle);
        if (renderer) renderer->add_ui_texture(name, sprite.texture);
    }
}

}  // namespace content
