#pragma once

#include <functional>

#include "content/level_scene/level_scene.h"

namespace engine {
class Scenes;
}

namespace content {

/// What differs between the app's scenes and a test's: where the level files
/// come from, and what the test scene's back key does.
struct GameSceneOptions {
    LevelSource levels = load_level;
    /// The test scene "Demo" asks the app to end through this.
    std::function<void()> quit;
};

/// Registers every scene of the game under its name and build index of
/// game/scene_table.h: the app and the test harness both start from this.
void register_game_scenes(engine::Scenes& scenes, GameSceneOptions options = {});

}  // namespace content
