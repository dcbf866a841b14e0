/*
 * Opens the main menu on the headless phone game, with a short flat level behind every index to
 * leave for. Connectivity and stored preferences are set before the scene opens, so that the menu
 * starts with them in place. After that, tests step frames, tap buttons by name and reach the
 * controllers through their singletons, which are looked up on each call.
 */
#include "tests/support/menu_game.h"

#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "content/level_scene/level_start.h"
#include "content/levels/level_loader.h"
#include "content/menu_scene/menu_scene.h"
#include "content/runtime/game_scenes.h"
#include "engine/ui/ui_system.h"
#include "game/garage/economy_system.h"
#include "game/menu/main_menu_game.h"
#include "game/menu/scroll_snap_rect.h"
#include "game/store_keys.h"
#include "tests/support/level_game.h"

namespace harness {

void MenuGameOptions::returning_player(platform::PreferencesStore& store) {
    store.set_int(game::keys::PrivacyPolicy, 1);
    store.set_int(game::keys::Tutorial, 1);
}

MenuGame::MenuGame(const MenuGameOptions& options) : PhoneGame(PhoneServicesOptions{.ads = options.ads}) {
    device().set_internet_reachable(options.internet);
    if (options.store) options.store(prefs());
    content::GameSceneOptions scenes;
    // Each call parses the same flat text and then stamps the requested index on the result, so
    // loads for index 0 and index 4 start from identical levels. A failed parse is returned
    // unstamped.
    scenes.levels = [](int index) {
        content::LevelLoad load = content::parse_level(flat_level_text(), "level.json");
        if (load) content::set_level_index(*load.level, index);
        return load;
    };
    content::register_game_scenes(engine().scenes(), std::move(scenes));
    content::open_scene_directly(engine(), content::main_menu_scene_name);
}

game::MainMenuGame& MenuGame::menu() {
    game::MainMenuGame* menu = game::MainMenuGame::Instance.get();
    if (!menu) {
        ADD_FAILURE() << "no menu controller has started";
        throw std::logic_error("no menu controller");
    }
    return *menu;
}

game::ScrollSnapRect& MenuGame::scroller() {
    game::ScrollSnapRect* scroller = game::ScrollSnapRect::Instance.get();
    if (!scroller) {
        ADD_FAILURE() << "no paged scroller has been created";
        throw std::logic_error("no paged scroller");
    }
    return *scroller;
}

// This returns a value, so unlike the reference accessors it can fail the test and still carry on,
// with an empty string.
std::string MenuGame::economy_text() {
    const game::EconomySystem* economy = game::EconomySystem::Instance.get();
    if (!economy || !economy->CoinsText) {
        ADD_FAILURE() << "no coin display with a text";
        return {};
    }
    return economy->CoinsText->text();
}

bool MenuGame::click(std::string_view button) { return engine().require<engine::UiSystem>().click(button); }

void MenuGame::tap(std::string_view button) { EXPECT_TRUE(click(button)) << button << " should take the tap"; }

bool MenuGame::step_until_scene_loaded(double max_seconds) {
    // The count is taken first so that earlier loads don't satisfy the wait: starting from 1, it
    // ends at 2 or more.
    const int loads = engine().scenes().loads_completed();
    return step_until([&] { return engine().scenes().loads_completed() > loads; }, max_seconds);
}

}  // namespace harness
