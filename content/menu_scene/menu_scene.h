#pragma once

#include <string_view>

#include "game/scene_table.h"

namespace engine {
class Engine;
class Object;
class Scenes;
}  // namespace engine

namespace game {
class MainMenuGame;
}

namespace content {

inline constexpr std::string_view main_menu_scene_name = game::scenes::MainMenu.name;
inline constexpr int main_menu_build_index = game::scenes::MainMenu.build_index;
/// Levels on the level selection, in pages of five.
inline constexpr int menu_level_count = 20;
inline constexpr int menu_levels_per_page = 5;

/// The main menu over a night graveyard: the lobby with the play button, the
/// settings, the links and the exit pop-up, the privacy notice, the paged
/// level selection, the bike panel, the loading screen, the menu particles and music, all
/// handed to one MainMenuGame.
void build_main_menu_scene(engine::Engine& engine);
void register_main_menu_scene(engine::Scenes& scenes);

// The parts of the scene, each wiring its share of the menu controller's fields.
void add_menu_backdrop(engine::Engine& engine, game::MainMenuGame& menu);
void add_menu_sounds(engine::Engine& engine, game::MainMenuGame& menu);
void add_menu_lobby(engine::Object& canvas, game::MainMenuGame& menu);
void add_menu_level_selection(engine::Object& canvas, game::MainMenuGame& menu);
/// The bike panel and the menu's coin display; after the lobby and the level selection, which it opens and closes.
void add_menu_bike_panel(engine::Object& canvas, game::MainMenuGame& menu);
/// The best-time line under each level button of the level selection (after its buttons are built).
void add_level_best_times(engine::Object& level_selection, game::MainMenuGame& menu);
/// The loading screen and the privacy notice, over everything else.
void add_menu_covers(engine::Object& canvas, game::MainMenuGame& menu);

}  // namespace content
