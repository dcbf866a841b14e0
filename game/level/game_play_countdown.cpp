// The intro countdown, its respawn variant and the skip.
#include "engine/core/engine.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/prefs.h"
#include "game/scene_refs.h"

namespace game {

namespace {

constexpr double countdown_step_seconds = 2.0;
constexpr double go_step_seconds = 0.5;

void play_if(bool on, const engine::Ref<engine::AudioSource>& source) {
    if (!on) return;
    if (engine::AudioSource* sound = source.get()) sound->play();
}

}  // namespace

engine::Routine GamePlay::StartPoints() {
    if (isContinue) {
        SetActive(TimerUI, false);
        SetActive(sliderProgressBar, false);
        SetActive(Input, false);
        SetActive(GO, true);
        SetActive(UIGamePlay, true);
        ReSpawnNow();
        SetActive(Input, true);
        co_await engine::wait_seconds(go_step_seconds);
        SetActive(TimerUI, true);
        SetActive(sliderProgressBar, true);
        SetActive(GO, false);
        SetActive(TimerCounter, true);
        co_return;
    }

    for (const engine::ObjectRef& part : {Timer, TimerUI, sliderProgressBar, Input, LivesUI, LevelNumberUI}) {
        SetActive(part, false);
    }
    FadeSetup();
    SetActive(ThirdCount, true);
    play_if(SoundEnabled(engine()), ThreeCount);
    SetActive(Camera1, true);
    co_await engine::wait_seconds(countdown_step_seconds);

    FadeSetup();
    SetActive(ThirdCount, false);
    SetActive(Camera1, false);
    SetActive(SecondCount, true);
    play_if(SoundEnabled(engine()), TwoCount);
    SetActive(Camera2, true);
    co_await engine::wait_seconds(countdown_step_seconds);

    FadeSetup();
    SetActive(SecondCount, false);
    SetActive(Camera2, false);
    SetActive(FirstCount, true);
    play_if(SoundEnabled(engine()), OneCount);
    SetActive(Camera3, true);
    co_await engine::wait_seconds(countdown_step_seconds);

    FadeSetup();
    play_if(SoundEnabled(engine()), GhostChurchBell);
    SetActive(FirstCount, false);
    SetActive(Camera3, false);
    SetActive(GO, true);
    SetActive(UIGamePlay, true);
    co_await engine::wait_seconds(go_step_seconds);

    play_if(MusicEnabled(engine()), GamePlaySound);
    SetActive(Input, true);
    SetActive(skipButton, false);
    ControlsActive(true);
    co_await engine::wait_seconds(go_step_seconds);

    SetActive(GO, false);
    SetActive(TimerCounter, true);
}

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
    start_routine(SkipRoutine());
}

engine::Routine GamePlay::SkipRoutine() {
    stop_routine(startCutscene);
    for (const engine::ObjectRef& part : {skipButton, ThirdCount, SecondCount, FirstCount, Camera1, Camera2, Camera3}) {
        SetActive(part, false);
    }
    SetActive(GO, true);
    SetActive(UIGamePlay, true);
    co_await engine::wait_seconds(go_step_seconds);

    play_if(MusicEnabled(engine()), GamePlaySound);
    SetActive(Input, true);
    ControlsActive(true);
    co_await engine::wait_seconds(go_step_seconds);

    SetActive(GO, false);
    SetActive(TimerCounter, true);
}

}  // namespace game
