/*
 * Opens the garage scene on the headless phone game and gives tests access to its live objects.
 * The constructor sets connectivity and stored preferences first, then registers the scenes and
 * opens the garage. The accessors look up the game's singletons on each call, so garage() needs a
 * stepped frame before it finds anything.
 */
#include "tests/support/garage_game.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "content/garage_scene/garage_scene.h"
#include "content/level_scene/level_start.h"
#include "content/runtime/game_scenes.h"
#include "engine/ui/ui_system.h"
#include "game/garage/economy_system.h"
#include "game/garage/purchasing_selection.h"

namespace harness {

GarageGame::GarageGame(const GarageGameOptions& options) : PhoneGame(PhoneServicesOptions{.ads = options.ads}) {
    device().set_internet_reachable(options.internet);
    if (options.store) options.store(prefs());
    content::register_game_scenes(engine().scenes(), {});
    content::open_scene_directly(engine(), content::garage_scene_name);
}

// A reference can't stand for a missing garage, so the test is marked failed and the throw leaves
// before anything is dereferenced.
game::PurchasingSelection& GarageGame::garage() {
    game::PurchasingSelection* garage = game::PurchasingSelection::Instance.get();
    if (!garage) {
        ADD_FAILURE() << "no garage has started";
        throw std::logic_error("no garage");
    }
    return *garage;
}

game::EconomySystem& GarageGame::economy() {
    game::EconomySystem* economy = game::EconomySystem::Instance.get();
    if (!economy) {
        ADD_FAILURE() << "no coin display has been created";
        throw std::logic_error("no coin display");
    }
    return *economy;
}

bool GarageGame::click(std::string_view button) { return engine().require<engine::UiSystem>().click(button); }

void GarageGame::tap(std::string_view button) { EXPECT_TRUE(click(button)) << button << " should take the tap"; }

}  // namespace harness
