/*
 * Sorts the contacts of a bike part by tag and turns the deadly ones into the level controller's
 * isCollideMines flag. Solid hits and trigger entries share lethal_step, while mines take a path
 * of their own that also hides the mine and asks it to return later.
 */
#include "game/world/collide_with.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/game_play.h"
#include "game/prefs.h"

namespace game {

namespace {

// A blast throws the part that touched the mine up and forwards, world metres.
const engine::Vec3 blast_throw(1.0f, 1.0f, 0.0f);
// Whole seconds a spent mine stays away.
constexpr int rearm_seconds = 3;

}  // namespace

// The flag is set even with the sound off; without a level controller only the log line remains.
void CollideWith::lethal_step() {
    GamePlay* level = GamePlay::Instance.get();
    if (sound_enabled(engine()) && level) {
        if (engine::AudioSource* hit = level->ArrowandAxe.get()) hit->play();
    }
    engine().log().info("Spike Death");
    if (level) level->isCollideMines = true;
}

void CollideWith::on_collision_enter(const engine::Collision& collision) {
    if (!collision.collider) return;
    const engine::Object& other = collision.collider->object();
    if (other.compare_tag("Spike") || other.compare_tag("DeadCollider")) lethal_step();
}

void CollideWith::on_trigger_enter(engine::Collider& other) {
    engine::Object& touched = other.object();
    if (touched.compare_tag("DeadCollider")) {
        lethal_step();
    } else if (touched.compare_tag("DestroyAbleMines")) {
        set_off_mine(touched);
    }
}

// Sets the flag itself instead of calling lethal_step, so a mine gives neither the trap sound nor
// the "Spike Death" line.
void CollideWith::set_off_mine(engine::Object& mine) {
    if (engine::Object* shown = ExplosiveTemplateObject.get()) shown->set_active(true);
    if (ExplosiveTemplate) ExplosiveTemplate.instantiate(engine(), object().transform().position());
    if (GamePlay* level = GamePlay::Instance.get()) level->isCollideMines = true;
    object().transform().translate(blast_throw, engine::Space::world);
    if (auto* look = mine.get_component<engine::MeshRenderer>()) look->set_enabled(false);
    if (auto* box = mine.get_component<engine::BoxCollider>()) box->set_enabled(false);
    // DestroyMines answers "ab" by enabling the renderer and box again after the delay; without
    // the message the mine would stay hidden.
    mine.send_message("ab", rearm_seconds);
}

}  // namespace game
