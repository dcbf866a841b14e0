/*
 * Sets the scene up once at start, choosing one bike and one camera, then leaves a routine to end
 * the level after the wait.
 */
#include "game/world/cut_scene_bike.h"

#include "engine/core/engine.h"
#include "game/level/game_play.h"
#include "game/prefs.h"
#include "game/scene_refs.h"

namespace game {

namespace {

constexpr double cut_scene_seconds = 4.0;

}  // namespace

void CutSceneBike::on_start() {
    show_display_bike();
    pick_camera();
    start_routine(LevelComplete_Co());
}

void CutSceneBike::show_display_bike() {
    const platform::PreferencesStore& prefs = preferences(engine());
    const engine::ObjectRef* shown = nullptr;
    // The first switch holding 0 wins, and an absent key reads as 0, so an empty store shows
    // Bike1. With Bike1 at 1 and Bike2 at 0, Bike2 is shown whatever Bike3 holds.
    if (prefs.get_int(keys::Bike1) == 0) {
        shown = &Bike1;
    } else if (prefs.get_int(keys::Bike2) == 0) {
        shown = &Bike2;
    } else if (prefs.get_int(keys::Bike3) == 0) {
        shown = &Bike3;
    }
    if (!shown) return;  // all three switches set: the bikes stay as placed
    for (const engine::ObjectRef* bike : {&Bike1, &Bike2, &Bike3}) set_active(*bike, bike == shown);
}

void CutSceneBike::pick_camera() {
    const int picked = engine().random().range(0, 4);
    const engine::ObjectRef* cameras[] = {&Camera1, &Camera2, &Camera3, &Camera4};
    for (int i = 0; i < 4; ++i) set_active(*cameras[i], i == picked);
}

engine::Routine CutSceneBike::LevelComplete_Co() {
    co_await engine::wait_seconds(cut_scene_seconds);
    // Looked up only after the wait, since the controller may have gone in the meantime.
    if (GamePlay* level = GamePlay::Instance.get()) level->LevelCompleteAction();
}

}  // namespace game
