// The back key (and a gamepad's start button) pauses and resumes a ride, as the
// on-screen buttons do; the app going to the background (focus lost, minimised)
// pauses it the same way.
#include "content/level_scene/level_scene.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_play.h"

namespace content {

namespace {

/// Presses the shown one of the pause and resume buttons when the back key goes down,
/// and the pause button when the app goes to the background: shortcuts that follow
/// from the key or the window, so no second input is made up.
class PauseKey : public engine::Behaviour {
public:
    void on_frame_step() override {
        const engine::Input* input = engine().module<engine::Input>();
        if (!input || !(input->back_pressed() || input->gamepad_button_pressed(engine::GamepadButton::start))) return;
        if (!press_pause()) press_resume();
    }

    /// Coming back leaves the panel up: the player resumes when ready, not the moment the window returns.
    void on_app_pause(bool paused) override {
        if (paused) press_pause();
    }

private:
    /// False when the pause button is not there to press (the panel or an outcome panel is up).
    bool press_pause() {
        engine::UiSystem* ui = engine().module<engine::UiSystem>();
        const game::GamePlay* level = game::GamePlay::Instance.get();
        if (!ui || !level || shown(level->PausePanel)) return false;
        engine::Object* pause = level->PauseButton.get();
        if (!pause || !pause->active_in_hierarchy()) return false;
        return ui->activate(*pause);
    }

    void press_resume() {
        engine::UiSystem* ui = engine().module<engine::UiSystem>();
        const game::GamePlay* level = game::GamePlay::Instance.get();
        if (!ui || !level || !shown(level->PausePanel)) return;
        if (engine::Object* resume = level->PausePanel.get()->find_in_tree("ResumeButton")) ui->activate(*resume);
    }

    static bool shown(const engine::ObjectRef& panel) {
        const engine::Object* object = panel.get();
        return object && object->active_in_hierarchy();
    }
};

}  // namespace

void add_level_pause_key(engine::Engine& engine) { engine.world().create("PauseKey").add_component<PauseKey>(); }

}  // namespace content
