/*
 * Registers the game's scenes with the engine in one place, handing the options on to the two
 * scenes that use them.
 */
#include "content/runtime/game_scenes.h"

#include <utility>

#include "content/garage_scene/garage_scene.h"
#include "content/menu_scene/menu_scene.h"
#include "content/scenes/demo_scene.h"
#include "content/scenes/test_track.h"
#include "content/startup_scene/startup_scene.h"
#include "engine/core/scene.h"

namespace content {

void register_game_scenes(engine::Scenes& scenes, GameSceneOptions options) {
    register_main_menu_scene(scenes);
    register_garage_scene(scenes);
    // The options were taken by value, so their callables can be moved out; each is used once.
    register_level_scene(scenes, std::move(options.levels));
    register_demo_scene(scenes, DemoSceneHooks{std::move(options.quit)});
    register_test_track(scenes);
    register_startup_scenes(scenes);
}

}  // namespace content
