#include "content/level_run/level_run_recorder.h"

#include "content/level_run/level_run.h"
#include "content/level_scene/level_scene.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/menu/main_menu_game.h"

namespace content {

LevelRunRecorder::LevelRunRecorder(engine::Engine& engine, Keep keep)
    : engine_(engine), keep_(std::move(keep)), recorder_(engine.clock(), engine.require<engine::Input>()) {}

void LevelRunRecorder::on_render() {
    if (run_ && level_finished()) finished_ = true;
}

void LevelRunRecorder::on_scene_loading() {
    end_run();
    // Before the next scene builds: its build may already draw on the random numbers.
    next_start_ = replay_header(engine_, game::MainMenuGame::WhichLevelLoad);
}

void LevelRunRecorder::on_scene_loaded() {
    if (engine_.scenes().active_name() != level_scene_name || !level_scene_playable(engine_)) return;
    run_ = std::move(next_start_);
    finished_ = false;
    recorder_.restart();
}

void LevelRunRecorder::end_run() {
    if (!run_) return;
    game::replay::Replay run = std::move(*run_);
    run_.reset();
    run.inputs = recorder_.recording();
    // A run the app closed on before its first frame has nothing to replay.
    if (run.inputs.frames() > 0) keep_(std::move(run), finished_);
}

}  // namespace content
