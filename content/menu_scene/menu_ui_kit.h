#pragma once

#include "engine/ui/button_binders.h"
#include "engine/ui/ui.h"
#include "game/menu/main_menu_game.h"

namespace content::menu_ui {

// The menu controller's buttons are wired as any scene wires its controller's.
using engine::ui::on_click;
using engine::ui::on_click_call;

/// Shows or hides an object when the button is clicked.
inline void on_click_show(engine::Button& button, engine::Object& shown, bool show) {
    const engine::ObjectRef target = shown;
    button.on_click().add_listener([target, show] {
        if (engine::Object* object = target.get()) object->set_active(show);
    });
}

}  // namespace content::menu_ui
