#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace content {

/// Opens a scene at once with the persistent ad manager, switch holder and
/// analytics facade created as the start-up scene creates them, minus its own
/// trip to the main menu: the scene asked for is the destination.
void open_scene_directly(engine::Engine& engine, std::string_view scene);

/// Opens the level scene on a level index as the menu's confirm would (the
/// level number in MainMenuGame::WhichLevelLoad and "SaveLevelValue"). A level
/// that cannot be played is not stored.
void open_level_directly(engine::Engine& engine, int level_index);

}  // namespace content
