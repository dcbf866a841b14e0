/*
 * Turns on the one badge whose index matches the level being run; with no level controller, or an
 * index outside the images, none is shown.
 */
#include "game/level/current_level_detection.h"

#include "game/level/game_play.h"
#include "game/levels.h"
#include "game/scene_refs.h"

namespace game {

void CurrentLevelDetection::on_start() {
    const GamePlay* level = GamePlay::Instance.get();
    if (!level) return;
    const int index = level->currentLevelIndex;
    if (index < 0 || index > levels::last_index || index >= static_cast<int>(LevelImages.size())) return;
    set_active(LevelImages[static_cast<std::size_t>(index)], true);
}

}  // namespace game
