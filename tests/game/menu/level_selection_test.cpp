// The level selection: the unlocking pass, level clicks and the level groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/menu/main_menu_game.h"
#include "game/menu/scroll_snap_rect.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/menu_game.h"

namespace game {
namespace {

using harness::MenuGame;
using harness::MenuGameOptions;

// Runs the menu scene on prepared preferences and checks which level buttons open, what a click
// marks and stores, and which group of buttons is visible. menu_with_unlocked builds the menu with
// a stored unlock count, and the first frame then runs the unlocking pass and opens the selection.
// Because of that order, tests that change flags or the static level choice do so before that
// frame. Clicks and confirms come after it.
bool shown(const engine::Object* object) { return object && object->active_in_hierarchy(); }

engine::Button& level_button(MainMenuGame& menu, int index) { return *menu.allButtons.at(static_cast<std::size_t>(index)); }
// The highlight is the button's first child and the padlock its second, so these two helpers
// depend on the child order in the scene.
bool highlighted(MainMenuGame& menu, int index) { return level_button(menu, index).object().child(0)->active_self(); }
bool locked(MainMenuGame& menu, int index) { return level_button(menu, index).object().child(1)->active_self(); }

// Counts lines whose whole text matches, so "0" does not also count a longer line that contains a
// zero.
long log_lines_reading(MenuGame& game, std::string_view text) {
    const auto& lines = game.log().lines();
    return std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) { return line.text == text; });
}

// A negative count leaves the key unset, which differs from storing 0 and gives the fresh-install
// case.
MenuGame menu_with_unlocked(int unlocked) {
    MenuGameOptions options;
    options.store = [unlocked](platform::PreferencesStore& store) {
        MenuGameOptions::returning_player(store);
        if (unlocked >= 0) store.set_int(keys::UnlockLevelValue, unlocked);
        store.set_int(keys::LevelSelection, 1);
        store.set_int(keys::SaveBikeValue, 2);
    };
    return MenuGame(options);
}

struct UnlockCase {
    const char* name;
    /// The stored "UnlockLevelValue", or -1 for none.
    int stored;
    /// Buttons below this index are open with their padlocks hidden.
    int open;
    /// UnlockLevelValue0 after the pass.
    int first_flag;
};

class UnlockingPass : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockingPass, OpensTheButtonsBelowTheStoredCount) {
    const UnlockCase& wanted = GetParam();
    MenuGame game = menu_with_unlocked(wanted.stored);
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    // Stops the test here on a wrong size, because the loop below indexes all twenty buttons.
    ASSERT_EQ(menu.allButtons.size(), 20u) << "the selection has a button for every level, whatever files exist";
    for (int index = 0; index < 20; ++index) {
        const bool open = index < wanted.open;
        // Level 0 is always playable; its padlock goes only with the pass.
        EXPECT_EQ(level_button(menu, index).interactable(), open || index == 0) << "level button " << index;
        EXPECT_EQ(locked(menu, index), !open) << "padlock of level button " << index;
    }
    EXPECT_EQ(game.prefs().get_int("UnlockLevelValue0"), wanted.first_flag);
    // The rest of the start step ran after the pass: the level selection opened, the bike was read.
    EXPECT_TRUE(shown(menu.LevelSelection.get()));
    EXPECT_EQ(game.prefs().get_int(keys::LevelSelection), 0);
}

// With 2 stored, buttons 0 and 1 lose their padlocks and the flag of level 0 reads 0. With nothing
// stored, button 0 can be pressed but keeps its padlock, and its flag reads 1. With 21 stored, the
// open range ends at the twentieth button.
INSTANTIATE_TEST_SUITE_P(Counts, UnlockingPass,
                         testing::Values(UnlockCase{"FreshInstall", -1, 0, 1}, UnlockCase{"Two", 2, 2, 0},
                                         // One past the last level, as the last level's next step leaves it.
                                         UnlockCase{"TwentyOne", 21, 20, 0}),
                         harness::NamedCase());

TEST(UnlockingPass, ClearsTheOneShotFlagsOfTheLevelsItOpens) {
    MenuGame game = menu_with_unlocked(3);
    // The flags are set before the first frame because the pass runs in it. A count of 3 opens
    // indices 0 to 2, so flag 2 is cleared and flag 4 lies outside.
    game.prefs().set_int("UnlockLevelValue2", 1);
    game.prefs().set_int("UnlockLevelValue4", 1);
    game.step_frames(1);
    EXPECT_EQ(game.prefs().get_int("UnlockLevelValue2"), 0);
    EXPECT_EQ(game.prefs().get_int("UnlockLevelValue4"), 1) << "a level beyond the count keeps its flag";
}

TEST(LevelClick, MovesTheHighlightAndStoresTheChoice) {
    MenuGame game = menu_with_unlocked(20);
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    EXPECT_FALSE(menu.SelectButton->interactable()) << "nothing to confirm before a level is marked";
    menu.OnLevelClick(3);
    // The second click shows that the earlier mark is removed: after 3 and then 5, only index 5
    // may be highlighted.
    menu.OnLevelClick(5);
    for (int index = 0; index < 20; ++index) EXPECT_EQ(highlighted(menu, index), index == 5) << "highlight " << index;
    EXPECT_EQ(game.prefs().get_int(keys::SaveLevelValue), 5);
    EXPECT_EQ(MainMenuGame::WhichLevelLoad, 5);
    EXPECT_TRUE(menu.SelectButton->interactable());
}

TEST(LevelClick, TheFirstClickOfAVisitHidesLevelButtonZerosHighlight) {
    MenuGame game = menu_with_unlocked(20);
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    level_button(menu, 0).object().child(0)->set_active(true);
    // Object names count from 1 while indices count from 0, so LevelButton3 is index 2.
    game.tap("LevelButton3");
    EXPECT_FALSE(highlighted(menu, 0));
    EXPECT_TRUE(highlighted(menu, 2));
}

TEST(LevelClick, ALockedLevelTakesNoTap) {
    MenuGame game = menu_with_unlocked(2);
    game.step_frames(1);
    // With two levels open, LevelButton3 is the first locked one. The click must report that
    // nothing took it and leave the choice and the confirm button untouched.
    EXPECT_FALSE(game.click("LevelButton3"));
    EXPECT_EQ(MainMenuGame::WhichLevelLoad, 0);
    EXPECT_FALSE(game.menu().SelectButton->interactable());
}

TEST(LevelGroups, TheGroupButtonsShowOneGroupAndLogTheScrollersPage) {
    MenuGame game = menu_with_unlocked(20);
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    // Gives one digit per group in order, so "0100" means that only the second group is active.
    const auto groups_shown = [&] {
        std::string shown_groups;
        for (const engine::ObjectRef& group : menu.allButtonsObjects) shown_groups += group->active_self() ? '1' : '0';
        return shown_groups;
    };
    ASSERT_EQ(menu.allButtonsObjects.size(), 4u);
    game.tap("LevelsNextButton");
    EXPECT_EQ(groups_shown(), "0100");
    EXPECT_EQ(log_lines_reading(game, "0"), 1) << "the page the scroller was on when the button was pressed";
    game.step_seconds(1.1);
    game.tap("LevelsNextButton");
    EXPECT_EQ(groups_shown(), "0010");
    EXPECT_EQ(game.scroller()._currentPage, 2);
    game.step_seconds(1.1);
    game.tap("LevelsBackButton");
    EXPECT_EQ(groups_shown(), "0100");
    // The logged page is the one before the press: two steps forward had brought the scroller to
    // page 2, and going back logs that 2 while group 1 appears.
    EXPECT_EQ(log_lines_reading(game, "2"), 1);
}

TEST(LevelGroups, AGroupIndexPastTheEndsShowsNoGroupAndDoesNotFail) {
    MenuGame game = menu_with_unlocked(20);
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    menu.NextLevelInterface(false);
    for (const engine::ObjectRef& group : menu.allButtonsObjects) EXPECT_FALSE(group->active_self());
    // Six steps forward are enough to pass all four groups, even when starting one before the
    // first.
    for (int step = 0; step < 6; ++step) menu.NextLevelInterface(true);
    for (const engine::ObjectRef& group : menu.allButtonsObjects) EXPECT_FALSE(group->active_self());
}

TEST(LevelGroups, AfterTheLevelScenesNextStepAConfirmWithoutAClickLoadsTheAdvancedLevel) {
    MenuGame game = menu_with_unlocked(20);
    // The choice is static, so a value left by the level scene outlives that scene. It is set
    // before the menu's first frame to show that starting the menu does not reset it.
    MainMenuGame::WhichLevelLoad = 6;
    game.step_frames(1);
    game.menu().SelectButtonForGameplay();
    ASSERT_TRUE(game.step_until_scene_loaded(3.2));
    EXPECT_EQ(game.prefs().get_int(keys::SaveLevelValue), 6);
    EXPECT_EQ(game.engine().scenes().active_name(), "Nocturne");
}

}  // namespace
}  // namespace game
