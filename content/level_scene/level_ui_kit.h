#pragma once

#include <algorithm>
#include <string>

#include "content/level_scene/level_sprites.h"
#include "engine/ui/button_binders.h"
#include "engine/ui/ui.h"
#include "game/level/game_play.h"

namespace content {

/// Small helpers that keep the level scene's interface code short.
namespace level_ui {

using engine::Vec2;
using engine::Vec4;

using engine::ui::theme::Tone;

/// The tint of the in-play controls' painted pads: a moonlit blue, see-through over the ride.
inline const Vec4 control_colour{0.55f, 0.6f, 0.82f, 0.75f};
inline const Vec4 title_colour = engine::ui::theme::title_colour;
/// One size for every control's label, in canvas units: small beside the picture, still read at a glance.
inline constexpr float control_label_size = 28.0f;

// The level controller's buttons are wired as any scene wires its controller's.
using engine::ui::on_click;
using engine::ui::on_click_call;
using engine::ui::on_hold;

/// A button in the interface's theme: `tone` says whether it goes on, offers an advert or steps back.
inline engine::Button& labelled_button(engine::Object& parent, const std::string& name, const engine::ui::RectDef& rect,
                                       const std::string& label, Tone tone = Tone::action) {
    return engine::ui::theme::button(parent, name, rect, label, tone);
}

/// An in-play control: the painted pad, its picture and, when given, a small label under the picture.
inline engine::Button& icon_button(engine::Object& parent, const std::string& name, const engine::ui::RectDef& rect,
                                   const char* icon, const std::string& label = {}) {
    engine::Button& button = engine::ui::button(parent, name, rect, level_sprite::pad);
    // The riding controls have their own keys; the keys' focus goes to the panels' buttons.
    button.set_key_focusable(false);
    if (auto* pad = button.object().get_component<engine::Image>()) pad->set_colour(control_colour);
    const Vec2 size = rect.size;
    engine::Image* picture = nullptr;
    if (label.empty()) {
        const float side = std::min(size.x, size.y) * 0.8f;
        picture = &engine::ui::image(button.object(), "Icon", engine::ui::at({0.5f, 0.5f}, {0, 0}, {side, side}), icon);
    } else {
        // The picture takes the upper part of the pad, the label its lowest quarter.
        const float side = std::min(size.x * 0.8f, size.y * 0.66f);
        picture = &engine::ui::image(button.object(), "Icon", engine::ui::at({0.5f, 1.0f}, {0, -size.y * 0.06f}, {side, side}), icon);
        engine::ui::text(button.object(), "Text", engine::ui::at({0.5f, 0.0f}, {0, size.y * 0.05f}, {size.x, size.y * 0.25f}),
                         label, control_label_size);
    }
    picture->set_raycast_target(false);
    return button;
}

/// A centred pop-up in the theme (veil, slab, title), hidden until the game shows it.
inline engine::Object& popup(engine::Object& parent, const std::string& name, Vec2 size, const std::string& title) {
    engine::Object& root = engine::ui::theme::popup(parent, name, size, title);
    root.set_active(false);
    return root;
}

/// One of the loading screen's pictures: a slab tinted `colour` with its caption.
inline engine::ObjectRef loading_picture(engine::Object& screen, const char* name, const Vec4& colour, const char* caption) {
    engine::Image& picture = engine::ui::theme::card(screen, name, engine::ui::at({0.5f, 0.5f}, {0, -60}, {1000, 320}));
    picture.set_colour(colour);
    engine::ui::theme::body(picture.object(), std::string(name) + " Caption", engine::ui::fill(50.0f), caption, 48.0f);
    return picture.object();
}

struct LoadingScreen {
    engine::ObjectRef panel;
    /// Two pictures in one place: the advert one when an interstitial is to follow, the plain one otherwise.
    engine::ObjectRef ad_image;
    engine::ObjectRef image;
};

/// The screen between scenes, "LoadingScreenPanel", hidden: an opaque veil, so nothing of the scene
/// behind shows through its title, and its two pictures, the plain one with `caption`.
inline LoadingScreen loading_screen(engine::Object& canvas, const char* caption) {
    engine::Object& loading = popup(canvas, "LoadingScreenPanel", {1920, 1080}, "LOADING...");
    loading.find_child("LoadingScreenPanel Shade")->get_component<engine::Image>()->set_colour(Vec4(0.0f, 0.0f, 0.02f, 1.0f));
    return {loading, loading_picture(loading, "LoadingAdImage", Vec4(0.75f, 0.82f, 1.0f, 1.0f), "A SHORT WORD FROM OUR SPONSORS"),
            loading_picture(loading, "LoadingImage", Vec4(1.0f, 0.8f, 0.9f, 1.0f), caption)};
}

}  // namespace level_ui

}  // namespace content
