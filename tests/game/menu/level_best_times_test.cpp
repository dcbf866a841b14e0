// The level buttons' best-time lines: the chosen bike's best time and its medal, read each time the
// level selection is shown.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui.h"
#include "game/menu/main_menu_game.h"
#include "game/records/best_time.h"
#include "game/store_keys.h"
#include "tests/support/menu_game.h"

namespace game {
namespace {

using harness::MenuGame;
using harness::MenuGameOptions;

// Checks the best-time text under the level buttons against times stored for several bikes.
// menu_on_bike prepares the preferences and the menu, the first frame opens the level selection,
// and best_line reads the label of one button. It returns "(no line)" when the label object is
// absent, so a missing label cannot pass for an empty one.
std::string best_line(MainMenuGame& menu, int index) {
    engine::Object& button = menu.allButtons.at(static_cast<std::size_t>(index))->object();
    engine::Object* line = button.find_child("BestTime");
    return line ? line->get_component<engine::Text>()->text() : "(no line)";
}

// Times are stored in hundredths of a second under a level index and a bike index: 1400 reads as
// 0:14.00 and 9999 as 1:39.99. Level 3 has a time for bike 0 only, which lets the tests tell the
// bikes apart. The stored LevelSelection of 1 makes the menu open on the selection.
MenuGame menu_on_bike(int bike) {
    MenuGameOptions options;
    options.store = [bike](platform::PreferencesStore& store) {
        MenuGameOptions::returning_player(store);
        store.set_int(keys::LevelSelection, 1);
        store.set_int(keys::UnlockLevelValue, 20);
        store.set_int(keys::SaveBikeValue, bike);
        store.set_int(best_time::key(0, 2), 1400);
        store.set_int(best_time::key(1, 2), 2100);
        store.set_int(best_time::key(2, 2), 9999);
        store.set_int(best_time::key(3, 0), 1000);
        store.set_int(best_time::key(19, 2), 5000);
    };
    return MenuGame(options);
}

TEST(LevelBestTimes, EachButtonShowsTheChosenBikesBestTimeAndItsMedal) {
    MenuGame game = menu_on_bike(2);
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    ASSERT_TRUE(menu.LevelSelection->active_in_hierarchy());
    EXPECT_EQ(best_line(menu, 0), "0:14.00 GOLD");
    EXPECT_EQ(best_line(menu, 1), "0:21.00 SILVER");
    EXPECT_EQ(best_line(menu, 2), "1:39.99") << "slower than bronze: the time without a medal";
    EXPECT_EQ(best_line(menu, 3), "") << "another bike's time is not this bike's";
    EXPECT_EQ(best_line(menu, 4), "");
    EXPECT_EQ(best_line(menu, 19), "0:50.00 GOLD") << "a marathon level is judged by its own ride and clock";
}

TEST(LevelBestTimes, ShowingTheSelectionAgainReadsTheBikeChosenMeanwhile) {
    MenuGame game = menu_on_bike(2);
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    menu.LevelSelection->set_active(false);
    game.prefs().set_int(keys::SaveBikeValue, 0);
    // No frame is stepped after this, so the lines must be refreshed by the activation itself.
    // Bike 0 has no time on level 0, and its 1000 on level 3 reads 0:10.00.
    menu.LevelSelection->set_active(true);
    EXPECT_EQ(best_line(menu, 0), "");
    EXPECT_EQ(best_line(menu, 3), "0:10.00 GOLD");
}

}  // namespace
}  // namespace game
