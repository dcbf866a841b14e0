/*
 * Tells whether the level clock runs: a live level whose clock object is active in the hierarchy.
 */
#include "game/ghost/ghost_parts.h"

#include "game/level/game_play.h"

namespace game::ghost {

bool level_clock_running() {
    const GamePlay* level = GamePlay::Instance.get();
    const engine::Object* clock = level ? level->TimerCounter.get() : nullptr;
    return clock && clock->active_in_hierarchy();
}

}  // namespace game::ghost
