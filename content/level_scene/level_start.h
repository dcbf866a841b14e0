#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Opens the level scene on a level index at once, as the menu's confirm
/// would (the level number in MainMenuGame::WhichLevelLoad and "SaveLevelValue"),
/// with the persistent ad manager, switch holder and analytics facade created
/// as the start-up scene creates them, minus its own trip to the main menu.
void open_level_directly(engine::Engine& engine, int level_index);

}  // namespace content
