/*
 * Counts the level's time down frame by frame and turns a spent clock into a failed level. The
 * start fixes the time, each step shows it, and at one second left control passes to
 * GamePlay::LevelFailedAction. LevelFailedCheck limits that to one call until the revive clears it
 * along with giving new time. A second behaviour keeps the game silent while it is active.
 */
#include "game/level/timer_game.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/level/game_play.h"
#include "game/levels.h"
#include "game/scene_refs.h"

namespace game {

namespace {

// The level fails with this much still on the clock, not at zero.
constexpr float time_out_seconds = 1.0f;

}  // namespace

void TimerGame::on_start() {
    if (!Instance) Instance = this;
    if (GamePlay* level = GamePlay::Instance.get()) {
        if (levels::is_marathon(level->currentLevelIndex)) currentTimeLeft = levels::marathon_seconds;
    }
    // Taken after the marathon time is applied, so levels 15 to 19 record 300 here and not the
    // scene's value.
    startingSeconds = currentTimeLeft;
}

void TimerGame::on_frame_step() {
    currentTimeLeft -= static_cast<float>(engine().clock().delta_time());
    riddenSeconds += engine().clock().delta_time();
    // Both parts are rounded down: 125.4 seconds left shows as 02:05.
    const int minutes = static_cast<int>(std::floor(currentTimeLeft / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(currentTimeLeft, 60.0f)));
    // Below zero the display keeps its last text, so it never shows a negative time.
    if (currentTimeLeft >= 0.0f) {
        if (engine::Text* display = TimeValue.get()) display->set_text(fmt::format("{:02}:{:02}", minutes, seconds));
    }
    if (currentTimeLeft > time_out_seconds) return;

    // From here on the code runs again in each later step, so input stays hidden and the rider
    // stays frozen until a revive sets a new time.
    currentTimeLeft = 0.0f;
    GamePlay* level = GamePlay::Instance.get();
    if (level) set_active(level->Input, false);
    if (engine::Object* rider = world().find_with_tag("Body")) {
        if (auto* body = rider->get_component<engine::RigidBody>()) body->set_kinematic(true);
    }
    // Leaves before the flag is set, so the time-out can still be reported once a level exists.
    if (!level) return;
    set_active(level->TimerOverText, true);
    set_active(level->LevelFailedText, false);
    if (!LevelFailedCheck) {
        LevelFailedCheck = true;
        if (auto* revive = component_of<engine::Button>(level->rewardButton)) {
            revive->set_interactable(level->isActiveReviveButton);
        }
        level->LevelFailedAction();
    }
}

void TimerSoundStopper::on_frame_step() {
    if (auto* audio = engine().module<engine::AudioSystem>()) audio->set_listener_volume(0.0f);
}

}  // namespace game
