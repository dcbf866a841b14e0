#include "content/level_scene/level_start.h"

#include <string>

#include "content/level_scene/level_scene.h"
#include "engine/core/engine.h"
#include "game/ads/ad_objects.h"
#include "game/menu/main_menu_game.h"
#include "game/prefs.h"

namespace content {

void open_scene_directly(engine::Engine& engine, std::string_view scene) {
    // The start-up scene would go on to the main menu; here the scene asked for is the destination.
    game::create_ad_and_analytics_objects(engine, game::AfterStartUp::stay_in_scene);
    engine.start_scene(scene);
}

void open_level_directly(engine::Engine& engine, int level_index) {
    game::MainMenuGame::WhichLevelLoad = level_index;
    open_scene_directly(engine, level_scene_name);
    // The scene is built, and its level starts with the first frame: the menu would
    // have stored the choice by now, but only of a level it offers, one there is to play.
    if (level_scene_playable(engine)) game::preferences(engine).set_int(game::keys::SaveLevelValue, level_index);
}

}  // namespace content
