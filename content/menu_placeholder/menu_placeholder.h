#pragma once

#include <string_view>

#include "game/scene_table.h"

namespace engine {
class Engine;
class Scenes;
}  // namespace engine

namespace content {

inline constexpr std::string_view main_menu_scene_name = game::scenes::MainMenu.name;
inline constexpr int main_menu_build_index = game::scenes::MainMenu.build_index;

/// Stands in for the main menu until it exists: a plain screen that says the
/// menu is coming and offers the first five levels. A level button does what
/// the menu's confirm does with the level chosen (MainMenuGame::WhichLevelLoad
/// and "SaveLevelValue") and opens the level scene.
void build_menu_placeholder(engine::Engine& engine);
void register_menu_placeholder(engine::Scenes& scenes);

}  // namespace content
