/*
 * Judges what the rider's body touches and carries out the outcome. on_trigger_enter leads either
 * to win(), which brakes the bike, switches cameras and hands over to GamePlay, or to
 * crash_into_something(), which raises the shared crash flag and plays the sounds. While that flag
 * is up, neither path runs again. After a win, on_frame_step holds the level in its completed
 * state. The static flags are shared between riders, whereas isLevelComplete belongs to this one.
 */
#include "game/bike/body_trigger.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/transform_animation.h"
#include "game/bike/bike_parts.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "platform/device_services.h"

namespace game {

namespace {

// Linear drag after the win, per second, on every body of the bike and rider alike: the whole
// bike stops upright past the line. On the wheels alone the chassis and rider kept their speed
// and tipped the bike over its front wheel.
constexpr float finish_drag = 20.0f;
constexpr int crash_vibration_milliseconds = 300;

// Each call adds a separate source, so one object carries all three crash sounds and they can play
// at the same time.
engine::AudioSource& add_crash_source(engine::Object& object, const std::string& clip) {
    engine::AudioSourceSettings settings;
    settings.clip = clip;
    settings.spatial = true;  // linear roll-off with distance
    return object.add_component<engine::AudioSource>(settings);
}

}  // namespace

// Static members outlive the objects and scenes that use them, so they have to be put back
// explicitly.
void BodyTrigger::reset_statics() {
    bonesCrackSC = {};
    finish = false;
    isFinished = false;
}

void BodyTrigger::on_start() {
    // isFinished is left as it is: a rider started after a finish in the same run still counts as
    // past it.
    finish = false;
    engine::Collider* own = object().get_component<engine::Collider>();
    engine::Object* parent = object().parent();
    engine::Collider* parents = parent ? parent->get_component<engine::Collider>() : nullptr;
    if (own && parents) {
        // Without this, touching the parent's own collider could reach on_trigger_enter, where an
        // object tagged neither "Finish" nor "Checkpoint" counts as a crash.
        if (auto* physics = engine().module<engine::PhysicsWorld>()) physics->ignore_collision(*own, *parents);
    }
    bonesCrackSC = &add_crash_source(object(), bonesCrackSound);
    hitSC = &add_crash_source(object(), hitSound);
    oohCrowdSC = &add_crash_source(object(), oohCrowdSound);
}

void BodyTrigger::on_trigger_enter(engine::Collider& other) {
    const engine::Object& touched = other.object();
    // The crash flag is tested in both branches, so a crashed rider who slides over the line does
    // not win, and further contacts do not replay the crash.
    if (touched.compare_tag("Finish") && !Motorcycle_Controller::crash) {
        win();
    } else if (!touched.compare_tag("Checkpoint") && !Motorcycle_Controller::crash) {
        crash_into_something();
    }
    if (touched.compare_tag("Level Complete")) {
        if (GamePlay* level = GamePlay::Instance.get()) level->LevelCompleteAction();
    }
}

void BodyTrigger::win() {
    isLevelComplete = true;
    GamePlay* level = GamePlay::Instance.get();
    if (level && sound_enabled(engine())) {
        if (engine::AudioSource* jingle = level->LevelCompleteSound.get()) {
            // Lets the jingle be heard even while the audio listener is paused.
            jingle->set_ignore_listener_pause(true);
            jingle->play();
        }
        if (engine::AudioSource* music = level->GamePlaySound.get()) music->set_mute(true);
    }
    // Starts from the root because for_each_body only walks downwards; starting at this object
    // would miss the bodies beside and above it.
    for_each_body(object().root(), [](engine::RigidBody& part) { part.set_drag(finish_drag); });
    const int shot = engine().random().range(0, 3);
    if (level) {
        // 0 picks Camera4, 1 picks Camera5 and any other value Camera6.
        set_active(shot == 0 ? level->Camera4 : shot == 1 ? level->Camera5 : level->Camera6, true);
        level->ControlsActive(false);
        set_active(level->RCCCamera, true);
        set_active(level->LevelCompleteCamera, true);
        set_active(level->Input, false);
        // Both camera objects are active by now, so the view is chosen through their Camera
        // components: the riding view goes off and the completion view comes on.
        if (auto* view = component_of<engine::Camera>(level->RCCCamera)) view->set_enabled(false);
        if (auto* view = component_of<engine::Camera>(level->LevelCompleteCamera)) view->set_enabled(true);
        if (auto* move = component_of<engine::TransformAnimation>(level->LevelCompleteCamera)) move->set_enabled(true);
        level->LevelCompleteAction();
    }
    finish = true;
    isFinished = true;
    Motorcycle_Controller::isControllable = false;
    if (auto* bike = object().root().get_component<Motorcycle_Controller>()) {
        if (engine::RigidBody* wheel = bike->rearWheel.get()) wheel->set_freeze_rotation(true);
    }
}

void BodyTrigger::crash_into_something() {
    // Raised first, since on_trigger_enter reads it to ignore the contacts that follow.
    Motorcycle_Controller::crash = true;
    engine::Engine& app = engine();
    if (sound_enabled(app)) {
        if (engine::AudioSource* engine_sound = bike_sounds::first_bike_engine(world())) engine_sound->set_mute(true);
        // The list holds pointers to the handles, which are looked up at this moment; a source
        // that no longer exists is skipped.
        for (const auto* source : {&bonesCrackSC, &hitSC, &oohCrowdSC}) {
            if (engine::AudioSource* sound = source->get()) sound->play();
        }
    }
    // After a finish the crash still raises the flag and plays its sounds, but the phone does not
    // vibrate.
    if (!isFinished) {
        if (GamePlay* level = GamePlay::Instance.get()) app.log().info(std::to_string(level->Counter));
        vibrate_if_enabled(app, crash_vibration_milliseconds);
    }
}

void BodyTrigger::on_frame_step() {
    if (!isLevelComplete) return;
    GamePlay* level = GamePlay::Instance.get();
    if (!level) return;
    // Written at every step after the win rather than once, so a game over set in between is
    // cleared again at the next step.
    level->isGameOver = false;
    level->isComplete = true;
    set_active(level->Timer, false);
    set_active(level->TimerUI, false);
    set_active(level->TimerCounter, false);
}

}  // namespace game
