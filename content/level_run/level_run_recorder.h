#pragma once

#include <functional>
#include <optional>

#include "engine/core/engine_module.h"
#include "engine/input/input_recording.h"
#include "game/replay/replay_file.h"

namespace engine {
class Engine;
}

namespace content {

/// Records every level run of the app however it was reached: the level selection, the
/// garage's continue, the next level after a finish, a restart, `nocturne --level N`. Each
/// time the level scene loads, a recording starts with the run's header (replay_header, taken
/// just before the scene is built); when the scene is left or loaded again, or end_run is
/// called, the run is handed to `keep`. Add it before the first scene is opened.
class LevelRunRecorder : public engine::EngineModule {
public:
    /// Takes a run that has ended, and whether its finish line was crossed.
    using Keep = std::function<void(game::replay::Replay run, bool finished)>;

    LevelRunRecorder(engine::Engine& engine, Keep keep);

    void on_frame_begin() override { recorder_.on_frame_begin(); }
    void on_app_pause(bool paused) override { recorder_.on_app_pause(paused); }
    void on_render() override;
    void on_scene_loading() override;
    void on_scene_loaded() override;

    /// Hands the run under way, if any, to `keep` (the app is closing).
    void end_run();
    bool recording() const { return run_.has_value(); }

private:
    engine::Engine& engine_;
    Keep keep_;
    engine::InputRecorder recorder_;
    /// The run under way, its inputs filled in when it ends.
    std::optional<game::replay::Replay> run_;
    bool finished_ = false;
    /// The header of a run the scene load under way would start.
    game::replay::Replay next_start_;
};

}  // namespace content
