#include "game/ghost/ghost_recorder.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/ghost/ghost_parts.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/prefs.h"
#include "platform/file_shelf.h"

namespace game::ghost {

void GhostRecorder::on_start() {
    GamePlay* level = GamePlay::Instance.get();
    const engine::Object* clock = level ? level->TimerCounter.get() : nullptr;
    const TimerGame* timer = clock ? clock->get_component<TimerGame>() : nullptr;
    engine::Object* bike = level ? level->CurrentBall.get() : nullptr;
    int parts = 0;
    if (bike) for_each_part(*bike, [&parts](engine::Object&) { ++parts; });
    if (!timer || parts == 0 || !engine().module<platform::FileShelf>()) {
        // Nowhere to keep a ghost, or nothing to ride: nothing to record.
        stopped_ = true;
        return;
    }
    track_.level = level->currentLevelIndex;
    track_.bike = preferences(engine()).get_int(keys::SaveBikeValue);
    track_.parts = parts;
    // A run that outlasts its clock has failed, so the clock bounds every run worth keeping.
    const auto steps = static_cast<std::size_t>(std::ceil(timer->currentTimeLeft / engine::Clock::fixed_step)) + 1;
    most_poses_ = steps * static_cast<std::size_t>(parts);
    track_.poses.reserve(most_poses_);
}

void GhostRecorder::on_physics_step() {
    if (stopped_) return;
    if (!started_ && !level_clock_running()) return;
    started_ = true;
    take_poses();
    const GamePlay* level = GamePlay::Instance.get();
    if (level && level->isComplete) stopped_ = true;
}

void GhostRecorder::take_poses() {
    const auto parts = static_cast<std::size_t>(track_.parts);
    if (track_.poses.size() + parts > most_poses_) {
        // Longer than the clock: the run cannot finish in time, and there is no room left.
        stopped_ = true;
        return;
    }
    const GamePlay* level = GamePlay::Instance.get();
    engine::Object* bike = level ? level->CurrentBall.get() : nullptr;
    const std::size_t step_start = track_.poses.size();
    if (bike) {
        for_each_part(*bike, [&](engine::Object& part) {
            if (track_.poses.size() < step_start + parts) {
                track_.poses.push_back({part.transform().position(), part.transform().rotation()});
            }
        });
    }
    if (track_.poses.size() == step_start + parts) return;
    // No whole bike between a crash and the respawn: the step holds the last pose.
    track_.poses.resize(step_start);
    if (step_start == 0) {
        stopped_ = true;
        return;
    }
    for (std::size_t part = 0; part < parts; ++part) track_.poses.push_back(track_.poses[step_start - parts + part]);
}

void GhostRecorder::on_frame_step() {
    if (kept_ || !stopped_ || track_.steps() == 0) return;
    const GamePlay* level = GamePlay::Instance.get();
    if (!level || !level->newBestTime) return;
    kept_ = true;
    track_.finish_hundredths = level->newBestTime;
    platform::FileShelf* shelf = engine().module<platform::FileShelf>();
    if (shelf && shelf->write(file_name(track_.level, track_.bike), write_ghost(track_))) {
        engine().log().info("Ghost kept: " + file_name(track_.level, track_.bike));
    }
}

}  // namespace game::ghost
