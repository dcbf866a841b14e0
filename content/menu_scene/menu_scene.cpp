#include "content/menu_scene/menu_scene.h"

#include <string>

#include "content/interface/key_focus.h"
#include "content/menu_scene/menu_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/menu/main_menu_game.h"

namespace content {

namespace {

// The menu's canvases: the lobby and the level selection, then the covers over them.
constexpr int panels_canvas_order = 0;
constexpr int covers_canvas_order = 10;

}  // namespace

void build_main_menu_scene(engine::Engine& engine) {
    // The controller comes first: its start step publishes it before the paged scroller reads it.
    engine::Object& controller = engine.world().create("MainMenuGame");
    game::MainMenuGame& menu = controller.add_component<game::MainMenuGame>();
    menu.MoreGamesLink = NOCTURNE_MORE_GAMES_LINK;
    menu.PrivacyPolicyLink = NOCTURNE_PRIVACY_POLICY_LINK;
    menu.WebSiteLink = NOCTURNE_WEB_SITE_LINK;

    add_menu_sprites(engine);
    add_menu_sounds(engine, menu);
    add_menu_backdrop(engine, menu);
    engine::Canvas& panels = engine::ui::canvas(engine.world(), "MainMenu Canvas", panels_canvas_order);
    add_menu_lobby(panels.object(), menu);
    add_menu_level_selection(panels.object(), menu);
    add_menu_bike_panel(panels.object(), menu);
    engine::Canvas& covers = engine::ui::canvas(engine.world(), "Covers Canvas", covers_canvas_order);
    add_menu_covers(covers.object(), menu);
    add_key_focus(engine);
}

void register_main_menu_scene(engine::Scenes& scenes) {
    scenes.add(std::string(main_menu_scene_name), main_menu_build_index, build_main_menu_scene);
}

}  // namespace content
