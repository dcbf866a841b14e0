// The menu scene's content as the game's controller expects it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/ui.h"
#include "game/menu/main_menu_game.h"
#include "game/menu/scroll_snap_rect.h"
#include "tests/support/menu_game.h"

namespace content {
namespace {

using harness::MenuGame;

TEST(MenuSceneContent, EveryFieldTheMenuReadsIsWired) {
    MenuGame game;
    game.step_frames(1);
    const game::MainMenuGame& menu = game.menu();
    // The lists hold pointers to the menu's own fields, so each check reads the field itself, and
    // a reference that was never set converts to false.
    for (const engine::ObjectRef* object :
         {&menu.MainMenuParticle1, &menu.MainMenuParticle2, &menu.LevelSelection, &menu.ExitPopUp, &menu.LoadingImage,
          &menu.LoadingAdImage, &menu.LoadingScreenPanel, &menu.LobbyPanel, &menu.PrivacyPolicyPanel, &menu.Dot1, &menu.Dot2,
          &menu.Dot3, &menu.Dot4}) {
        EXPECT_TRUE(*object);
    }
    for (const auto* image : {&menu.SoundOnImage, &menu.SoundOffImage, &menu.MusicOnImage, &menu.MusicOffImage,
                              &menu.VibrationOnImage, &menu.VibrationOffImage}) {
        EXPECT_TRUE(*image);
    }
    for (const auto* sound : {&menu.NextBack, &menu.TapSound, &menu.LobbySound, &menu.BikeSelectSound, &menu.ChangeBikeSound}) {
        EXPECT_TRUE(*sound);
    }
    EXPECT_TRUE(menu.nextButton && menu.backButton && menu.SelectButton);
    EXPECT_EQ(menu.allButtons.size(), 20u);
    EXPECT_EQ(menu.allButtonsObjects.size(), 4u);
}

TEST(MenuSceneContent, TwentyLevelButtonsInFourPagesOfFiveWithHighlightAndLockChildren) {
    MenuGame game;
    game.step_frames(1);
    const game::MainMenuGame& menu = game.menu();
    // Parents are gathered by address, so buttons on the same page add one entry between them and
    // the twenty buttons should leave four.
    std::set<const engine::Object*> pages;
    for (std::size_t index = 0; index < menu.allButtons.size(); ++index) {
        const engine::Object& button = menu.allButtons[index]->object();
        // Names count from 1 and the array from 0: index 0 must be LevelButton1 and index 19
        // LevelButton20. This ties a button's place in the array to its level.
        EXPECT_EQ(button.name(), "LevelButton" + std::to_string(index + 1));
        EXPECT_EQ(button.child(0)->name(), "Highlight");
        EXPECT_EQ(button.child(1)->name(), "Lock");
        EXPECT_FALSE(button.child(0)->active_self()) << "no level is marked at first";
        pages.insert(button.parent());
    }
    EXPECT_EQ(pages.size(), 4u);
    // The pages are the scroller's: it finds them as the content's children once the selection shows.
    game.menu().LevelSelection->set_active(true);
    game.step_frames(1);
    EXPECT_EQ(game.scroller().pageCount(), 4);
    // The scroller logs this when its pages and its page dots differ in number, so its absence
    // shows that the two agree.
    EXPECT_FALSE(game.log().contains("Different count of pages and selection icons - will not show page selection"));
}

TEST(MenuSceneContent, AFingerSwipesThroughThePagesFromOnTopOfALevelButton) {
    harness::MenuGameOptions options;
    options.store = [](platform::PreferencesStore& store) {
        harness::MenuGameOptions::returning_player(store);
        store.set_int("LevelSelection", 1);
        // Unlocks all twenty levels, so the buttons under the finger are ones that could be
        // marked, and the check on SelectButton below means something.
        store.set_int("UnlockLevelValue", 20);
    };
    MenuGame game(options);
    game.step_frames(1);
    engine::UiSystem& ui = game.engine().require<engine::UiSystem>();
    auto& scroll = *game.find("LevelScroller")->get_component<engine::ScrollRect>();
    // Pages count from 0, so the three swipes lead from page 0 to page 3, the last of the four.
    for (int page = 1; page <= 3; ++page) {
        // A quick swipe to the left; the finger goes down on the middle page's middle tombstone.
        ASSERT_TRUE(ui.drag(scroll, {-300.0f, 0.0f}, 6));
        EXPECT_EQ(game.scroller()._currentPage, page);
        // The page number is checked straight after the swipe; this second lets the scroller move
        // on before the next finger goes down.
        game.step_seconds(1.0);
    }
    // SelectButton can be pressed only once a level is marked, so it shows whether a swipe was
    // taken for a tap.
    EXPECT_EQ(game.menu().SelectButton->interactable(), false) << "a swipe that starts on a level does not mark it";
    // The opposite direction goes back one page, from 3 to 2.
    ASSERT_TRUE(ui.drag(scroll, {300.0f, 0.0f}, 6));
    EXPECT_EQ(game.scroller()._currentPage, 2);
}

}  // namespace
}  // namespace content
