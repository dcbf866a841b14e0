#pragma once

#include <string>

#include "engine/ui/ui.h"
#include "game/level/game_play.h"

namespace content {

/// Small helpers that keep the level scene's interface code short.
namespace level_ui {

using engine::Vec2;
using engine::Vec4;

inline const Vec4 panel_colour{0.05f, 0.04f, 0.09f, 0.88f};
inline const Vec4 button_colour{0.55f, 0.16f, 0.12f, 0.95f};
inline const Vec4 control_colour{0.1f, 0.1f, 0.16f, 0.55f};
inline const Vec4 title_colour{0.96f, 0.85f, 0.55f, 1.0f};

/// Calls a level controller operation when the button is clicked, if the controller still lives.
inline void on_click(engine::Button& button, game::GamePlay& level, void (game::GamePlay::*operation)()) {
    const engine::Ref<game::GamePlay> target = &level;
    button.on_click().add_listener([target, operation] {
        if (game::GamePlay* controller = target.get()) (controller->*operation)();
    });
}

/// Runs `action` on the level controller when the button is clicked, if the controller still lives.
template <class Action>
inline void on_click_call(engine::Button& button, game::GamePlay& level, Action action) {
    const engine::Ref<game::GamePlay> target = &level;
    button.on_click().add_listener([target, action] {
        if (game::GamePlay* controller = target.get()) action(*controller);
    });
}

/// A hold button: one operation on press, another on release.
inline void on_hold(engine::Button& button, game::GamePlay& level, void (game::GamePlay::*press)(),
                    void (game::GamePlay::*release)()) {
    const engine::Ref<game::GamePlay> target = &level;
    button.on_press().add_listener([target, press] {
        if (game::GamePlay* controller = target.get()) (controller->*press)();
    });
    button.on_release().add_listener([target, release] {
        if (game::GamePlay* controller = target.get()) (controller->*release)();
    });
}

inline engine::Button& labelled_button(engine::Object& parent, const std::string& name, const engine::ui::RectDef& rect,
                                       const std::string& label, const Vec4& colour = button_colour) {
    engine::Button& button = engine::ui::button(parent, name, rect, {}, label);
    if (auto* look = button.object().get_component<engine::Image>()) look->set_colour(colour);
    return button;
}

/// A centred panel with a dark card and a title, hidden until the game shows it.
inline engine::Object& popup(engine::Object& parent, const std::string& name, Vec2 size, const std::string& title) {
    engine::Object& root = engine::ui::panel(parent, name, engine::ui::fill());
    engine::ui::image(root, name + " Shade", engine::ui::fill(), {}, Vec4(0.0f, 0.0f, 0.0f, 0.45f));
    engine::ui::image(root, name + " Card", engine::ui::at({0.5f, 0.5f}, {0, 0}, size), {}, panel_colour);
    engine::ui::text(root, name + " Title", engine::ui::at({0.5f, 0.5f}, {0, size.y * 0.5f - 70.0f}, {size.x, 90}),
                     title, 64.0f)
        .set_colour(title_colour);
    root.set_active(false);
    return root;
}

}  // namespace level_ui

}  // namespace content
