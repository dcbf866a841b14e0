/*
 * Remembers the last checkpoint the bike touched and puts a new bike there after a crash. Each
 * start arms the first-touch flag and seeds the bike template; a trigger then records the point
 * and picks the template by the saved bike. Reset reads that shared point and template to spawn
 * the bike and bring the level's UI back. The shared state outlives a single checkpoint, so
 * reset_statics exists to clear it.
 */
#include "game/level/checkpoint.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/bike/bike_sounds.h"
#include "game/level/game_play.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "platform/device_services.h"

namespace game {

namespace {

constexpr double banner_seconds = 1.3;
constexpr int vibration_milliseconds = 300;

void set_interactable(const engine::ObjectRef& button_object, bool interactable) {
    if (auto* button = component_of<engine::Button>(button_object)) button->set_interactable(interactable);
}

void set_engine_sound_mute(const engine::World& world, bool mute) {
    if (engine::AudioSource* sound = bike_sounds::first_bike_engine(world)) sound->set_mute(mute);
}

}  // namespace

void Checkpoint::reset_statics() {
    lastPoint = {};
    SavingReward = {};
    moto = {};
    temp = {};
    oneTime = false;
}

void Checkpoint::on_start() {
    oneTime = true;
    audioSource = object().get_component<engine::AudioSource>();
    moto = motorcycleTemplate;
}

void Checkpoint::on_trigger_enter(engine::Collider& other) {
    // Touching the current checkpoint again does nothing, so the several colliders a bike may have
    // do not repeat the sound, banner and vibration.
    if (lastPoint == engine::ObjectRef(object()) || !other.object().compare_tag(tagToCheck)) return;
    GamePlay* level = GamePlay::Instance.get();
    engine::Engine& app = engine();

    // The first touch of a level only sets the respawn point and template: no banner or sound, and
    // the reward button is turned off until a later checkpoint turns it on.
    if (oneTime) {
        app.log().info("First Time");
        oneTime = false;
        lastPoint = object();
        choose_template_by_saved_bike();
        if (level) set_interactable(level->rewardButton, false);
        return;
    }

    if (level) {
        level->isActiveReviveButton = true;
        set_interactable(level->rewardButton, true);
        if (sound_enabled(app)) {
            if (engine::AudioSource* sound = level->CheckpointSound.get()) sound->play();
        }
    }
    app.log().info("CheckPoint");
    // Child 0 is the look before the checkpoint is reached and child 1 the look after, so their
    // order in the scene matters.
    if (engine::Object* before = object().child(0)) before->set_active(false);
    if (engine::Object* after = object().child(1)) after->set_active(true);
    if (level) set_active(level->CheckPoints, true);
    start_routine(Delay());
    lastPoint = object();
    SavingReward = object();
    vibrate_if_enabled(app, vibration_milliseconds);
    choose_template_by_saved_bike();
}

engine::Routine Checkpoint::Delay() {
    co_await engine::wait_seconds(banner_seconds);
    // The level is looked up again after the wait because it may have gone in the meantime.
    if (GamePlay* level = GamePlay::Instance.get()) set_active(level->CheckPoints, false);
}

void Checkpoint::choose_template_by_saved_bike() {
    GamePlay* level = GamePlay::Instance.get();
    if (!level) return;
    // Saved values count from 0 and the templates from 1: a saved 1 picks Bike2Template.
    switch (preferences(engine()).get_int(keys::SaveBikeValue)) {
        case 0: moto = level->Bike1Template; break;
        case 1: moto = level->Bike2Template; break;
        case 2: moto = level->Bike3Template; break;
        default: break;  // any other value keeps the template the checkpoints seeded
    }
}

// Respawns the bike at the last checkpoint, then closes the game-over state if a reward was
// granted. Without a live level it does nothing.
void Checkpoint::Reset() {
    GamePlay* level = GamePlay::Instance.get();
    if (!level) return;
    engine::Engine& app = level->engine();
    engine::World& world = app.world();
    // The stored value 0 means sound on and 1 means sound off.
    const int sound = preferences(app).get_int(keys::Sound);

    engine::Object* point = lastPoint.get();
    // A respawn needs a count of at least 1, a touched checkpoint that still exists and a
    // template; otherwise the bike and its UI are left as they are.
    if (level->Counter >= 1 && point && moto) {
        level->notNeeded = false;
        if (sound == 0) set_engine_sound_mute(world, true);
        // Upright, whatever the checkpoint's own rotation.
        engine::Object& bike = moto.instantiate(app, point->transform().position());
        temp = bike;
        // GhostRecorder looks CurrentBall up on each physics step, so this lets it go on recording
        // with the new bike.
        level->CurrentBall = bike;
        set_active(level->LivesUI, true);
        set_active(level->LevelNumberUI, true);
        set_active(level->TimerUI, true);
        if (sound == 0) set_engine_sound_mute(world, false);
        set_active(level->sliderProgressBar, true);
        engine::AudioSource* first_source = bike_sounds::first_in_tree(bike);
        if (sound == 0) {
            app.log().info("If Statement");
            if (first_source) first_source->set_enabled(true);
            // The first source is the engine note; the rumble comes on as it does at the level's start.
            if (engine::AudioSource* rumble = bike_sounds::exhaust_of(bike)) rumble->set_enabled(true);
        } else if (sound == 1) {
            app.log().info("Else Statement");
            if (first_source) first_source->set_enabled(false);
        }
        set_active(level->Input, true);
    }
    // Cleared on use, so one reward reopens the level once. This stands outside the respawn test
    // and runs whether or not a bike was made.
    if (level->rewardedBool) {
        level->rewardedBool = false;
        set_active(level->GameOver, false);
        set_active(level->RCCCanvas, true);
        set_active(level->RCCCamera, true);
        set_active(level->PauseButton, true);
    }
}

}  // namespace game
