#pragma once

#include <string_view>

#include "game/scene_table.h"

namespace engine {
class Engine;
class Scenes;
}  // namespace engine

namespace content {

/// The scene every normal run starts with.
inline constexpr std::string_view startup_scene_name = game::scenes::StartUp.name;
inline constexpr int startup_build_index = game::scenes::StartUp.build_index;
/// A loading screen that opens the main menu six seconds after it starts.
inline constexpr std::string_view loading_scene_name = game::scenes::Loading.name;
inline constexpr int loading_build_index = game::scenes::Loading.build_index;

/// The start-up scene: the splash, and the four persistent objects of the run
/// (the ad manager with its consent object, the switch holder and the
/// analytics facade), which gather consent, start the ad networks when consent
/// allows, show the app-open advert and load the main menu.
void build_startup_scene(engine::Engine& engine);
/// The loading scene: the splash and a LoadingScene, which opens the main menu
/// after 1 + 4 + 1 s of scaled time. It adds no persistent object, so it works
/// in a run that has them and in one that has not.
void build_loading_scene(engine::Engine& engine);
void register_startup_scenes(engine::Scenes& scenes);

}  // namespace content
