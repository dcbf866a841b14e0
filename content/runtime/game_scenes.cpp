#include "content/runtime/game_scenes.h"

#include <utility>

#include "content/menu_placeholder/menu_placeholder.h"
#include "content/scenes/demo_scene.h"
#include "content/scenes/test_track.h"
#include "content/startup_scene/startup_scene.h"
#include "engine/core/scene.h"

namespace content {

void register_game_scenes(engine::Scenes& scenes, GameSceneOptions options) {
    register_menu_placeholder(scenes);
    register_level_scene(scenes, std::move(options.levels));
    register_demo_scene(scenes, DemoSceneHooks{std::move(options.quit)});
    register_test_track(scenes);
    register_startup_scenes(scenes);
}

}  // namespace content
