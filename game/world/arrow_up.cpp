/*
 * Runs one endless routine from start that waits, checks the level and sound settings afresh, and
 * then plays or skips the sound.
 */
#include "game/world/arrow_up.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/level/game_play.h"
#include "game/prefs.h"

namespace game {

namespace {

constexpr double sound_interval_seconds = 2.5;

}  // namespace

void ArrowUp::on_start() {
    AxeFromDown = object().get_component<engine::AudioSource>();
    start_routine(Startab());
}

engine::Routine ArrowUp::Startab() {
    for (;;) {
        co_await engine::wait_seconds(sound_interval_seconds);
        const GamePlay* level = GamePlay::Instance.get();
        // Without a level controller the trap counts as in play, so it still sounds.
        const bool playing_on = !level || (!level->GamePaused && !level->isComplete && !level->isGameOver);
        if (sound_enabled(engine()) && playing_on) {
            if (engine::AudioSource* sound = AxeFromDown.get()) sound->play();
        }
    }
}

}  // namespace game
