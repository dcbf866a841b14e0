/*
 * Turns the chassis reaching the finish trigger into the end of a level run. The trigger handler
 * books the coins and marks the run finished at once, then changes the level controller's objects
 * through GamePlay::Instance. FireWorksDelay, started from the handler, takes those changes back
 * in timed steps and ends by starting the controller's TimeDelay. Without a live controller the
 * coins and the finished flag are still set, but no outcome follows.
 */
#include "game/level/finish.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/bike/smooth_follow.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "game/prefs.h"
#include "game/scene_refs.h"

namespace game {

namespace {

constexpr int finish_bonus_coins = 50;
constexpr double banner_seconds = 1.0;
constexpr double fireworks_seconds = 5.0;

// The follow component is disabled before the move, as it could otherwise pull the camera back to
// the bike. With no "Lerp" object the camera stays where it was, no longer following.
void park_camera_at_viewpoint(engine::World& world, const engine::ObjectRef& camera) {
    engine::Object* view = camera.get();
    if (!view) return;
    if (auto* follow = view->get_component<SmoothFollow>()) follow->set_enabled(false);
    if (engine::Object* lerp = world.find_with_tag("Lerp")) {
        view->transform().set_position_and_rotation(lerp->transform().position(), lerp->transform().rotation());
    }
}

}  // namespace

void Finish::on_trigger_enter(engine::Collider& other) {
    engine::Object& chassis = other.object();
    if (!chassis.compare_tag("Body")) return;
    engine::Engine& app = engine();
    platform::PreferencesStore& prefs = preferences(app);
    prefs.set_int(keys::Coins, prefs.get_int(keys::Coins) + finish_bonus_coins);
    app.log().info("Unlocking Levels at: " + std::to_string(prefs.get_int(keys::UnlockLevelValue)));
    BodyTrigger::isFinished = true;

    GamePlay* level = GamePlay::Instance.get();
    if (level) {
        // The crash flag outlives its level, so this also runs after a crash in an earlier
        // level; it changes something only when this level has a respawned bike.
        if (Motorcycle_Controller::isCrashed && Checkpoint::temp) level->MotorBikeController = Checkpoint::temp;
        set_active(level->Input, false);
        set_active(level->Finished, true);
        level->isComplete = true;
    }
    start_routine(FireWorksDelay());
    if (level) {
        park_camera_at_viewpoint(world(), level->Camera);
        for (const engine::ObjectRef& firework : level->FireworksParticle) set_active(firework, true);
    }
    if (engine::AudioSource* engine_sound = bike_sounds::engine_of(chassis)) engine_sound->set_mute(false);
}

// The controller is looked up again after each wait because the level may have gone in the
// meantime. TimeDelay therefore starts about 6 s after the touch, 1 s for the banner plus 5 s, and
// only if a controller still exists.
engine::Routine Finish::FireWorksDelay() {
    co_await engine::wait_seconds(banner_seconds);
    if (GamePlay* level = GamePlay::Instance.get()) set_active(level->Finished, false);
    co_await engine::wait_seconds(fireworks_seconds);
    GamePlay* level = GamePlay::Instance.get();
    if (!level) co_return;
    for (const engine::ObjectRef& firework : level->FireworksParticle) set_active(firework, false);
    // Hosted here, on the finish line, as the hand-over to the outcome.
    start_routine(level->TimeDelay());
}

}  // namespace game
