#pragma once

#include <functional>

#include "engine/ui/ui.h"
#include "game/menu/main_menu_game.h"

namespace content::menu_ui {

/// Runs `action` on the menu controller when the button is clicked, if the controller still lives.
inline void on_click(engine::Button& button, game::MainMenuGame& menu, std::function<void(game::MainMenuGame&)> action) {
    const engine::Ref<game::MainMenuGame> target = &menu;
    button.on_click().add_listener([target, action = std::move(action)] {
        if (game::MainMenuGame* controller = target.get()) action(*controller);
    });
}

/// Shows or hides an object when the button is clicked.
inline void on_click_show(engine::Button& button, engine::Object& shown, bool show) {
    const engine::ObjectRef target = shown;
    button.on_click().add_listener([target, show] {
        if (engine::Object* object = target.get()) object->set_active(show);
    });
}

}  // namespace content::menu_ui
