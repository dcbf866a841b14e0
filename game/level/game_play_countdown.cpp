// The intro countdown, its respawn variant and the skip.
#include "engine/core/engine.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/prefs.h"
#include "game/scene_refs.h"

namespace game {

namespace {

// Matches the two-second fade of the overlay, so each FadeSetup call has about run out when the
// next step begins.
constexpr double countdown_step_seconds = 2.0;
constexpr double go_step_seconds = 0.5;

void play_if(bool on, const engine::Ref<engine::AudioSource>& source) {
    if (!on) return;
    if (engine::AudioSource* sound = source.get()) sound->play();
}

}  // namespace

// Runs one of two sequences, chosen by isContinue. The first start shows three numerals, each with
// its own camera, for 2 s each; GO appears at 6 s, the controls at 6.5 s and the level clock
// starts at 7 s. The respawn variant skips the numerals and starts the clock after 0.5 s.
engine::Routine GamePlay::StartPoints() {
    if (isContinue) {
        set_active(TimerUI, false);
        set_active(sliderProgressBar, false);
        set_active(Input, false);
        set_active(GO, true);
        set_active(UIGamePlay, true);
        // Requested while Input is off, so the riding flags are cleared before the player can set
        // them again.
        ReSpawnNow();
        set_active(Input, true);
        co_await engine::wait_seconds(go_step_seconds);
        set_active(TimerUI, true);
        set_active(sliderProgressBar, true);
        set_active(GO, false);
        set_active(TimerCounter, true);
        co_return;
    }

    for (const engine::ObjectRef& part : {Timer, TimerUI, sliderProgressBar, Input, LivesUI, LevelNumberUI}) {
        set_active(part, false);
    }
    FadeSetup();
    set_active(ThirdCount, true);
    play_if(sound_enabled(engine()), ThreeCount);
    set_active(Camera1, true);
    co_await engine::wait_seconds(countdown_step_seconds);

    FadeSetup();
    set_active(ThirdCount, false);
    set_active(Camera1, false);
    set_active(SecondCount, true);
    play_if(sound_enabled(engine()), TwoCount);
    set_active(Camera2, true);
    co_await engine::wait_seconds(countdown_step_seconds);

    FadeSetup();
    set_active(SecondCount, false);
    set_active(Camera2, false);
    set_active(FirstCount, true);
    play_if(sound_enabled(engine()), OneCount);
    set_active(Camera3, true);
    co_await engine::wait_seconds(countdown_step_seconds);

    FadeSetup();
    play_if(sound_enabled(engine()), GhostChurchBell);
    set_active(FirstCount, false);
    set_active(Camera3, false);
    set_active(GO, true);
    set_active(UIGamePlay, true);
    co_await engine::wait_seconds(go_step_seconds);

    play_if(music_enabled(engine()), GamePlaySound);
    set_active(Input, true);
    // Hidden once the controls are on, since a skip from here would only repeat the GO step.
    set_active(skipButton, false);
    ControlsActive(true);
    co_await engine::wait_seconds(go_step_seconds);

    set_active(GO, false);
    set_active(TimerCounter, true);
}

// Only raises the request; the crashed bike carries out the respawn when it sees the flag.
void GamePlay::ReSpawnNow() {
    Motorcycle_Controller::isForward = false;
    Motorcycle_Controller::isBrake = false;
    Motorcycle_Controller::isWheelDown = false;
    Motorcycle_Controller::isWheelUp = false;
    Respawn = true;
}

void GamePlay::SkipScutScene() {
    // On the tutorial start no countdown ran, and there is nothing to skip.
    if (!startCutscene) return;
    start_routine(skip_routine());
}

engine::Routine GamePlay::skip_routine() {
    // The countdown has to stop first; left running, it would show its next numeral and camera
    // over the started level.
    stop_routine(startCutscene);
    // The skip can come during any step, so every numeral and camera is switched off rather than
    // just the current one.
    for (const engine::ObjectRef& part : {skipButton, ThirdCount, SecondCount, FirstCount, Camera1, Camera2, Camera3}) {
        set_active(part, false);
    }
    // From here the steps follow the end of StartPoints without the bell and a new fade: controls
    // after 0.5 s, clock after 1 s. A fade already running is finished by on_frame_step.
    set_active(GO, true);
    set_active(UIGamePlay, true);
    co_await engine::wait_seconds(go_step_seconds);

    play_if(music_enabled(engine()), GamePlaySound);
    set_active(Input, true);
    ControlsActive(true);
    co_await engine::wait_seconds(go_step_seconds);

    set_active(GO, false);
    set_active(TimerCounter, true);
}

}  // namespace game
