#include "game/ghost/ghost_recorder.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/ghost/ghost_parts.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/prefs.h"
#include "platform/file_shelf.h"

namespace game::ghost {

namespace {

/// Rigid bodies of the largest bike with its rider, with room to spare: the room taken at the start.
constexpr int parts_room = 32;

}  // namespace

void GhostRecorder::on_start() {
    GamePlay* level = GamePlay::Instance.get();
    const engine::Object* clock = level ? level->TimerCounter.get() : nullptr;
    const TimerGame* timer = clock ? clock->get_component<TimerGame>() : nullptr;
    if (!level || !timer || !engine().module<platform::FileShelf>()) {
        // Nowhere to keep a ghost, or no level to ride: nothing to record.
        stopped_ = true;
        return;
    }
    track_.level = level->currentLevelIndex;
    track_.bike = preferences(engine()).get_int(keys::SaveBikeValue);
    // A run that outlasts its clock has failed, so the clock bounds every run worth keeping.
    const auto steps = static_cast<std::size_t>(std::ceil(timer->currentTimeLeft / engine::Clock::fixed_step)) + 1;
    most_poses_ = steps * parts_room;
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
    const GamePlay* level = GamePlay::Instance.get();
    engine::Object* bike = level ? level->CurrentBall.get() : nullptr;
    const std::size_t step_start = track_.poses.size();
    if (bike) {
        for_each_part(*bike, [this](engine::Object& part) {
            if (track_.poses.size() < most_poses_) {
                track_.poses.push_back({part.transform().position(), part.transform().rotation()});
            }
        });
    }
    const std::size_t taken = track_.poses.size() - step_start;
    if (track_.parts == 0 && taken > 0 && taken <= parts_room) track_.parts = static_cast<int>(taken);
    if (taken == static_cast<std::size_t>(track_.parts) && taken > 0) return;
    // No bike between a crash and the respawn, or the room is full: the step repeats the last one.
    track_.poses.resize(step_start);
    if (track_.parts == 0 || step_start == 0 || step_start + track_.parts > most_poses_) {
        stopped_ = true;
        return;
    }
    for (int part = 0; part < track_.parts; ++part) track_.poses.push_back(track_.poses[step_start - track_.parts + part]);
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
