// The crash half of the bike controller: the ragdoll, the lost try and the respawn hand-over.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/bike/bike_parts.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "game/prefs.h"
#include "game/scene_refs.h"

namespace game {

// Acts on a fresh crash, or on a mine hit, which may also come after the crash. The order matters:
// crashed is set before checkDead, which returns without it.
void Motorcycle_Controller::process_crash() {
    GamePlay* level = GamePlay::Instance.get();
    const bool mine_hit = level && level->isCollideMines;
    if (!((crash && !crashed) || mine_hit)) return;

    if (level) set_active(level->sliderProgressBar, false);
    if (mine_hit) {
        // Cleared at once, so one mine hit is handled in one frame only.
        level->isCollideMines = false;
        set_active(level->Input, false);
        engine().log().info("Crashed howa hai abhi abhi");
        if (crashed) return;  // the rider is already loose
    }

    // The camera follows the falling rider; the hand's object stays when its joint goes.
    if (leftHand) point_camera_at(leftHand->object());
    // Removing the hand, foot and hip joints is what lets the rider come loose; empty handles are
    // skipped.
    for (engine::Joint* joint : {static_cast<engine::Joint*>(leftHand.get()), static_cast<engine::Joint*>(rightHand.get()),
                                 static_cast<engine::Joint*>(leftFoot.get()), static_cast<engine::Joint*>(rightFoot.get()),
                                 static_cast<engine::Joint*>(hips.get())}) {
        if (joint) joint->object().remove_component(*joint);
    }

    if (engine::PhysicsWorld* physics = engine().module<engine::PhysicsWorld>()) {
        // Undoes the exemption made in on_start, so the loose rider can hit the bike.
        physics->ignore_layer_collision(physics->layer_from_name("Motorcycle"), physics->layer_from_name("Ragdoll"),
                                        false);
        const int self = physics->layer_from_name("IgnoreTriggerCollider");
        physics->ignore_layer_collision(self, self, false);
    }
    if (!is2D) {
        for (const auto* part : {&body, &frontFork, &frontWheel, &rearFork, &rearWheel}) {
            if (engine::RigidBody* rigid = part->get()) rigid->set_constraints(wreck_constraints);
        }
        // The loose rider keeps what the wreck keeps, so both fall in the same plane.
        for_each_body(object(), [this](engine::RigidBody& part) { part.set_constraints(wreck_constraints); });
    }
    crashed = true;
    // Stops the polling and the physics step's forces; the next bike's on_start gives control
    // back.
    isControllable = false;
    // A crash after the level is complete costs no try. Without a level isCrashed is still set,
    // but checkDead returns at once.
    if (!level || !level->isComplete) {
        isCrashed = true;
        checkDead();
    }
}

void Motorcycle_Controller::checkDead() {
    GamePlay* level = GamePlay::Instance.get();
    // Counter must be at least 1, so the decrement below cannot take it under zero.
    if (!crashed || !level || level->Counter < 1) return;
    engine::Log& log = engine().log();
    set_active(level->Input, false);
    set_active(level->TimerUI, false);
    set_active(level->LevelNumberUI, false);
    set_active(level->LivesUI, false);

    // From 3 this leaves 2 and the new number is shown; from 1 it reaches 0 and the fail branch
    // below runs.
    level->Counter -= 1;
    const std::string tries = std::to_string(level->Counter);
    if (engine::Text* text = level->TriesText.get()) text->set_text(tries);
    log.info(tries);
    if (level->Counter == 2 || level->Counter == 1) {
        if (engine::Text* text = level->TriesText.get()) text->set_text(tries);
        log.info(tries);
    } else if (level->Counter == 0) {
        if (sound_enabled(engine())) {
            if (engine::AudioSource* jingle = level->LevelFailSound.get()) jingle->play();
        }
        set_active(level->TimerOverText, false);
        set_active(level->LevelFailedText, true);
        if (engine::AudioSource* music = level->GamePlaySound.get()) music->set_mute(true);
        if (engine::Text* text = level->TriesText.get()) text->set_text("0");
        log.info("0");
        level->LevelFailedAction();
    }

    // Hosted on this bike: the outcome routine ends if the bike goes first.
    level->isContinue = true;
    // Started after a lost try and a lost level alike.
    engine().routines().start(object(), level->TimeDelay());
}

void Motorcycle_Controller::respawn_when_asked() {
    GamePlay* level = GamePlay::Instance.get();
    // Waits until the level asks for a respawn and a checkpoint exists; a bike that has not
    // crashed is left alone.
    if (!level || !Checkpoint::lastPoint || !level->Respawn || !crashed) return;
    // Taken back first, so one request replaces one bike.
    level->Respawn = false;
    world().destroy(object());
    engine().log().info("ResetCalled");
    Checkpoint::Reset();
}

}  // namespace game
