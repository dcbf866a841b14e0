// The back key pauses and resumes a ride, as the on-screen buttons do.
#include "content/level_scene/level_scene.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_play.h"

namespace content {

namespace {

/// Presses the shown one of the pause and resume buttons when the back key goes
/// down: a shortcut that follows from the key, so no second input is made up.
class PauseKey : public engine::Behaviour {
public:
    void on_frame_step() override {
        const engine::Input* input = engine().module<engine::Input>();
        engine::UiSystem* ui = engine().module<engine::UiSystem>();
        const game::GamePlay* level = game::GamePlay::Instance.get();
        if (!input || !ui || !level || !input->back_pressed()) return;
        engine::Object* panel = level->PausePanel.get();
        if (panel && panel->active_in_hierarchy()) {
            if (engine::Object* resume = panel->find_in_tree("ResumeButton")) ui->activate(*resume);
        } else if (engine::Object* pause = level->PauseButton.get(); pause && pause->active_in_hierarchy()) {
            ui->activate(*pause);
        }
    }
};

}  // namespace

void add_level_pause_key(engine::Engine& engine) { engine.world().create("PauseKey").add_component<PauseKey>(); }

}  // namespace content
