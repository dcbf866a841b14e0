/*
 * Runs the level controller's start-up, per-frame interface work, riding input and sound switches.
 * on_create fixes the level index and applies the stored sound settings; on_start then spawns the
 * bike, publishes Instance, shows the chosen level and starts either the tutorial or the
 * countdown. After that on_frame_step drives the fade, the lives images and the progress bar from
 * fields that other code changes. Riding input reaches the bike through static flags of
 * Motorcycle_Controller, and settings are kept in the preferences store.
 */
#include "game/level/game_play.h"

#include "engine/core/engine.h"
#include "game/analytics/lumen_analytics.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/checkpoint.h"
#include "game/levels.h"
#include "game/menu/main_menu_game.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "platform/device_services.h"
#include "platform/rating/rating_prompt.h"

namespace game {

namespace {

// Fade-out of the overlay, in alpha per scaled second: a two-second fade.
constexpr float fade_rate = 0.5f;
// The lift button rests this long, scaled seconds, before it works again.
constexpr double jump_cooldown_seconds = 1.5;
// Progress bar units: world metres over 100.
constexpr float progress_scale = 100.0f;

void set_mute(const engine::Ref<engine::AudioSource>& source, bool mute) {
    if (engine::AudioSource* sound = source.get()) sound->set_mute(mute);
}

}  // namespace

void GamePlay::on_create() {
    engine::Engine& app = engine();
    app.require<platform::DeviceServices>().set_screen_sleep_timeout(platform::DeviceServices::never_sleep);
    Counter = 3;
    if (engine::Text* tries = TriesText.get()) tries->set_text("3");
    // Copied once, so the run keeps its own index even if the static level choice changes later.
    // LevelSelection and the best-time code work from this copy.
    currentLevelIndex = MainMenuGame::WhichLevelLoad;
    CheckAllSoundsWorking();
    // Read before this level's start rewrites it: the skip is offered after a level was started before.
    set_active(skipButton, preferences(app).get_int(keys::UnlockLevel) != 0);
}

void GamePlay::on_start() {
    engine::Engine& app = engine();
    if (auto* rating = app.module<platform::RatingPrompt>()) rating->count_custom_event();
    // A new level run: a finish in an earlier run must not keep this run's crashes quiet.
    BodyTrigger::isFinished = false;
    // Must come before LevelSelection, which places the bike through the MotorBikeController
    // handle set here.
    spawn_chosen_bike();
    const int tutorial = preferences(app).get_int(keys::Tutorial);
    if (tutorial == 0) {
        set_active(sliderProgressBar, false);
        set_active(TimerUI, false);
        app.log().info("Inside Tutorial");
        set_active(Tutorial, true);
    }
    // The flags are static and outlive the scene, so input held at the end of an earlier run would
    // otherwise still act on the new bike.
    Motorcycle_Controller::isForward = false;
    Motorcycle_Controller::isBrake = false;
    Motorcycle_Controller::isWheelUp = false;
    Motorcycle_Controller::isWheelDown = false;
    // A controller that is still live keeps the handle; only an empty or stale one is replaced.
    if (!Instance) Instance = this;
    LevelSelection();
    ShowTimeToBeat();
    // On a tutorial start (stored value 0) no countdown is started, so startCutscene stays empty,
    // which SkipScutScene relies on. TutorialTap stores 1, and the next start then takes this
    // branch.
    if (tutorial == 1) {
        startCutscene = start_routine(StartPoints());
        app.log().info("Start CutScene");
    }
    // The level clock stays off during the intro; StartPoints or skip_routine turns it on as the
    // last step.
    set_active(TimerCounter, false);
}

// Maps the stored values 0, 1 and 2 to the three templates and spawns the bike at the marker.
// CurrentBall and MotorBikeController both refer to the new bike; if the template or the marker is
// missing, neither handle is changed.
void GamePlay::spawn_chosen_bike() {
    engine::Engine& app = engine();
    const engine::Template* chosen = nullptr;
    switch (preferences(app).get_int(keys::SaveBikeValue)) {
        case 2:
            app.log().info("Bike 3 Selected from BikeSelection");
            chosen = &Bike3Template;
            break;
        case 1:
            app.log().info("Bike 2 Selected from BikeSelection");
            chosen = &Bike2Template;
            break;
        case 0:
            app.log().info("Bike 1 Selected from BikeSelection");
            chosen = &Bike1Template;
            break;
        default: return;  // any other value spawns no bike
    }
    engine::Object* spawn = BikeSpawnPosition1.get();
    if (!*chosen || !spawn) return;
    engine::Object& bike = chosen->instantiate(app, spawn->transform().position(), spawn->transform().rotation());
    CurrentBall = bike;
    MotorBikeController = bike;
    if (sound_enabled(app)) {
        if (engine::AudioSource* exhaust = bike_sounds::exhaust_of(bike)) exhaust->set_enabled(true);
    }
}

std::string GamePlay::level_number() const {
    // The level played, not the stored progress: the first restart from the complete panel
    // has already moved "SaveLevelValue" on to the next level.
    return std::to_string(currentLevelIndex + 1);
}

// Hides every level and environment before showing the wanted ones, so objects left active in the
// scene cannot overlap. The environment shown is the first in the list whatever the level; only
// the level objects depend on currentLevelIndex.
void GamePlay::LevelSelection() {
    if (LumenAnalytics* analytics = LumenAnalytics::instance.get()) analytics->LevelStarted(level_number());
    for (const engine::ObjectRef& level : Levels_Container) set_active(level, false);
    for (const engine::ObjectRef& environment : Envronment_Container) set_active(environment, false);
    engine::Object* bike = MotorBikeController.get();
    engine::Object* spawn = BikeSpawnPosition1.get();
    if (bike && spawn) bike->transform().set_position_and_rotation(spawn->transform().position(), spawn->transform().rotation());
    if (!Envronment_Container.empty()) set_active(Envronment_Container.front(), true);
    preferences(engine()).set_int(keys::UnlockLevel, currentLevelIndex);
    // An index outside the container leaves all level objects hidden, though the index has already
    // been stored by then.
    if (currentLevelIndex >= 0 && currentLevelIndex < static_cast<int>(Levels_Container.size())) {
        set_active(Levels_Container[static_cast<std::size_t>(currentLevelIndex)], true);
    }
}

// Shows or hides the in-play interface together with the in-play camera. The riding input root is
// not in the list, so callers switch Input separately.
void GamePlay::ControlsActive(bool Needed) {
    for (const engine::ObjectRef& part : {sliderProgressBar, LivesUI, LevelNumberUI, LevelNumber, Timer, TimerUI,
                                          PauseButton, ResetButton, RCCCanvas, RCCCamera}) {
        set_active(part, Needed);
    }
}

void GamePlay::on_frame_step() {
    fade_step(static_cast<float>(engine().clock().delta_time()));
    show_tries_images();
    // The last level's complete panel has no next-level button.
    if (MainMenuGame::WhichLevelLoad == levels::last_index) {
        engine().log().info("Button Band");
        set_active(nextButtonGO, false);
    }
    follow_progress();
}

// Lowers the overlay's alpha in proportion to the frame time: a frame of 0.02 s takes off 0.01, so
// a fade from 1.0 needs about 100 such frames. With a time scale of 0 the fade stands still.
void GamePlay::fade_step(float dt) {
    engine::CanvasGroup* fade = FadeCanvasGroup.get();
    if (!FadeCheck || !fade) return;
    fade->set_alpha(fade->alpha() - fade_rate * dt);
    if (fade->alpha() <= 0.0f) {
        // Once transparent, the image is switched off and FadeCheck cleared, so later frames
        // return early until FadeSetup arms the fade again.
        if (auto* overlay = fade->object().get_component<engine::Image>()) overlay->set_enabled(false);
        FadeCheck = false;
    }
}

// Restarts the fade from fully opaque, even when one is still running. The image must be enabled
// again here because fade_step switches it off at the end.
void GamePlay::FadeSetup() {
    engine::CanvasGroup* fade = FadeCanvasGroup.get();
    if (!fade) return;
    if (auto* overlay = fade->object().get_component<engine::Image>()) overlay->set_enabled(true);
    fade->set_alpha(1.0f);
    FadeCheck = true;
}

void GamePlay::show_tries_images() {
    if (Counter < 1 || Counter > 3) return;  // any other count leaves the images as they are
    const engine::Ref<engine::Image>* lives[] = {&Lives1, &Lives2, &Lives3};
    // The first Counter images are on: with Counter at 2, Lives1 and Lives2 show and Lives3 is
    // hidden.
    for (int i = 0; i < 3; ++i) {
        if (engine::Image* image = lives[i]->get()) image->set_enabled(i < Counter);
    }
}

// Places the rider between start and finish by world x alone. With the start at x 50 and the
// finish at x 850 the bar runs from 0.5 to 8.5, and a rider at x 450 gives 4.5, half way.
void GamePlay::follow_progress() {
    auto* bar = component_of<engine::Slider>(sliderProgressBar);
    if (!bar) return;
    engine::World& scene = world();
    if (engine::Object* start = scene.find_with_tag("StartPoint")) {
        bar->set_min_value(start->transform().position().x / progress_scale);
    }
    if (engine::Object* finish = scene.find_with_tag("Finish")) {
        bar->set_max_value(finish->transform().position().x / progress_scale);
    }
    // Checked after the limits, so notNeeded freezes only the value while the limits still follow
    // the markers.
    if (notNeeded) return;
    if (engine::Object* rider = scene.find_with_tag("Body")) bar->set_value(rider->transform().position().x / progress_scale);
}

// These pairs raise and clear flags that stay set until the matching stop call. on_start and
// ReSpawnNow clear all four, so a missed release does not carry over into a new try.
void GamePlay::Forward() { Motorcycle_Controller::isForward = true; }
void GamePlay::ForwardStop() { Motorcycle_Controller::isForward = false; }
void GamePlay::Brake() { Motorcycle_Controller::isBrake = true; }
void GamePlay::NotBrake() { Motorcycle_Controller::isBrake = false; }
void GamePlay::WheelUp() { Motorcycle_Controller::isWheelUp = true; }
void GamePlay::NotWheelUp() { Motorcycle_Controller::isWheelUp = false; }
void GamePlay::WheelDown() { Motorcycle_Controller::isWheelDown = true; }
void GamePlay::NotWheelDown() { Motorcycle_Controller::isWheelDown = false; }

void GamePlay::Jump() {
    // After a respawn the live bike is the one in Checkpoint::temp; without this switch the lift
    // would act on the older handle.
    if (Checkpoint::temp) MotorBikeController = Checkpoint::temp;
    if (engine::Object* bike = MotorBikeController.get()) {
        // World space keeps the lift upward, 3 units up and 0.5 towards negative x, however the
        // bike is tilted.
        bike->transform().translate(engine::Vec3(-0.5f, 3.0f, 0.0f), engine::Space::world);
    }
    // Disabled before the cooldown starts, so the button cannot start a second lift during the
    // wait.
    if (auto* button = component_of<engine::Button>(JumpButton)) button->set_interactable(false);
    start_routine(jump_button_cooldown());
}

engine::Routine GamePlay::jump_button_cooldown() {
    co_await engine::wait_seconds(jump_cooldown_seconds);
    if (auto* button = component_of<engine::Button>(JumpButton)) button->set_interactable(true);
}

// Returns pointers to this object's own members, so they must not outlive it. The array size has
// to match the list: a larger number would leave null pointers at the end, which SoundOn and
// SoundOff dereference.
std::array<const engine::Ref<engine::AudioSource>*, 14> GamePlay::switched_sounds() const {
    return {&GamePlaySound, &LevelCompleteSound, &LevelFailSound, &GhostMaleDying, &BikeFallingSound, &AxeDownMove,
            &AxeFromDown, &ArrowandAxe, &ThreeCount, &TwoCount, &OneCount, &GhostChurchBell, &GhostSoundEffect,
            &ButtonHitSound};
}

// The stored Sound value is inverted: 0 means on and 1 means off.
void GamePlay::SoundOn() {
    preferences(engine()).set_int(keys::Sound, 0);
    engine().log().info("Sound On Func Called");
    for (const auto* source : switched_sounds()) set_mute(*source, false);
}

void GamePlay::SoundOff() {
    engine().log().info("Sound Off Func Called");
    preferences(engine()).set_int(keys::Sound, 1);
    set_mute(BodyTrigger::bonesCrackSC, true);
    for (const auto* source : switched_sounds()) set_mute(*source, true);
}

// Applies the sound setting first and the music setting second, so the music setting decides the
// mute state of GamePlaySound. With Sound 1 and Music 0 the other switched sources end up muted
// while the level music is unmuted. Values other than 0 and 1 change nothing.
void GamePlay::CheckAllSoundsWorking() {
    platform::PreferencesStore& prefs = preferences(engine());
    const int sound = prefs.get_int(keys::Sound);
    if (sound == 0) {
        SoundOn();
    } else if (sound == 1) {
        SoundOff();
    }
    const int music = prefs.get_int(keys::Music);
    if (engine::AudioSource* level_music = GamePlaySound.get()) {
        if (music == 0) {
            level_music->set_mute(false);
            // Unmuted but silent for now; the countdown or its skip plays the music when the
            // controls come on.
            level_music->stop();
        } else if (music == 1) {
            level_music->set_mute(true);
        }
    }
}

// Starts playback only; neither the stored Music value nor the mute state is touched, so a muted
// source stays inaudible.
void GamePlay::MusicOn() {
    if (engine::AudioSource* music = GamePlaySound.get()) music->play();
}

void GamePlay::MusicOff() {
    if (engine::AudioSource* music = GamePlaySound.get()) music->stop();
}

void GamePlay::TutorialTap() {
    set_active(CheckpointTutorial, false);
    preferences(engine()).set_int(keys::Tutorial, 1);
}

}  // namespace game
