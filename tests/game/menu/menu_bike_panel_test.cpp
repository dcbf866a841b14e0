// The menu's bike panel: browsing the offered bikes, buying at the panel's
// prices, the advert unlock of bike 5, the per-frame display, and the bike
// chosen here riding in the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/garage/economy_system.h"
#include "game/level/game_play.h"
#include "game/menu/main_menu_game.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/menu_game.h"

namespace game {
namespace {

using harness::MenuGame;
using harness::MenuGameOptions;

// Works the bike panel through taps and direct controller calls, then checks prices, locks, coins,
// adverts and finally the bike that appears in the level. with() prepares the coins and owned
// bikes, the first frame starts the menu, and BikesButton opens the panel. The panel's display is
// refreshed per frame while it is open, so tests step a frame between choosing a bike and reading
// its price. Bikes beyond the offered ones are reached by calling BikeSelect, since the arrow
// button stops at bike 2.
bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

// Gives false for a missing object or one without a button as well, so a false result alone does
// not prove that a button exists and is closed.
bool interactable(const engine::ObjectRef& object) {
    const auto* button = object ? object->get_component<engine::Button>() : nullptr;
    return button && button->interactable();
}

// Coins and ownership are written after the returning player's settings, so they override them.
// Each owned bike gets a 1 under its own indexed key.
MenuGameOptions with(int coins, std::vector<int> owned = {}) {
    MenuGameOptions options;
    options.store = [coins, owned](platform::PreferencesStore& store) {
        MenuGameOptions::returning_player(store);
        store.set_int(keys::Coins, coins);
        for (const int bike : owned) store.set_int(keys::indexed(keys::UnlockBike, bike), 1);
    };
    return options;
}

struct BrowseCase {
    const char* name;
    std::vector<int> owned;
    int forward_presses;
    int card;
    /// Empty for an owned bike, which shows no price.
    const char* price;
    bool next_arrow;
    bool back_arrow;
};

class MenuBikePanel : public testing::TestWithParam<BrowseCase> {};

TEST_P(MenuBikePanel, ShowsTheBikeOnShowWithItsPriceLockAndArrows) {
    const BrowseCase& wanted = GetParam();
    MenuGame game(with(0, wanted.owned));
    game.step_frames(1);
    game.tap("BikesButton");
    for (int press = 0; press < wanted.forward_presses; ++press) game.tap("BikeNextButton");
    game.step_frames(1);
    const MainMenuGame& menu = game.menu();
    // Checks all cards, not just the expected one, so a card left visible from the previous bike
    // fails the test.
    for (std::size_t card = 0; card < menu.AllCars.size(); ++card) {
        EXPECT_EQ(shown(menu.AllCars[card]), static_cast<int>(card) == wanted.card) << "card " << card;
    }
    // An empty price marks an owned bike. The comparison goes through std::string because
    // comparing two char pointers would compare addresses.
    const bool for_sale = std::string(wanted.price) != "";
    EXPECT_EQ(shown(menu.PurchaseObject), for_sale);
    EXPECT_EQ(shown(menu.LockIcon), for_sale);
    EXPECT_EQ(menu.SelectBike->interactable(), !for_sale) << "only an owned bike can be ridden";
    if (for_sale) {
        EXPECT_EQ(menu.PurchaseRateText->text(), wanted.price);
    }
    EXPECT_EQ(interactable(menu.nextMaterial), wanted.next_arrow);
    EXPECT_EQ(interactable(menu.backMaterial), wanted.back_arrow);
}

// The number of forward presses equals the card index, as browsing starts at bike 0. Bike 2
// appears for sale and owned: owning it removes price and lock, but the next arrow stays closed
// because the offer ends there either way.
INSTANTIATE_TEST_SUITE_P(Bikes, MenuBikePanel,
                         testing::Values(BrowseCase{"OpensOnTheStoredBike", {}, 0, 0, "", true, false},
                                         BrowseCase{"BikeOneFor100", {}, 1, 1, "100", true, true},
                                         // The level scene spawns bikes 0 to 2: the panel ends there.
                                         BrowseCase{"BikeTwoFor200EndsTheOffer", {}, 2, 2, "200", false, true},
                                         BrowseCase{"BikeTwoOwned", {2}, 2, 2, "", false, true}),
                         harness::NamedCase());

TEST(MenuBikeBuying, TwoHundredFor250LeavesFiftyAndBikeThreeIsThenTooDear) {
    MenuGame game(with(250));
    game.step_frames(1);
    game.tap("BikesButton");
    game.tap("BikeNextButton");
    game.tap("BikeNextButton");
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    game.tap("BikeBuyButton");
    EXPECT_EQ(game.prefs().get_int(keys::Coins), 50);
    EXPECT_EQ(game.prefs().get_int(keys::indexed(keys::UnlockBike, 2)), 1);
    EXPECT_TRUE(shown(menu.UnlockedImage));
    EXPECT_TRUE(menu.SelectBike->interactable());
    // The frame lets the balance text refresh from the stored coins: 250 less the price of 200
    // leaves 50.
    game.step_frames(1);
    EXPECT_EQ(game.economy_text(), "50") << "the balance stays lowered on the next frame";
    game.step_seconds(1.05);
    EXPECT_FALSE(shown(menu.UnlockedImage)) << "the unlocked pop-up goes after a second";
    EXPECT_TRUE(shown(menu.UNLOCKTEXT)) << "the caption stays";

    // Bike 3 is not offered in the scene; the controller still prices it.
    menu.BikeSelect(true);
    game.step_frames(1);
    EXPECT_EQ(menu.PurchaseRate, 300);
    // The purchase is refused because 50 coins do not cover 300. The balance and the unlock flag
    // of bike 3 must both stay as they were.
    menu.UnlockBike();
    EXPECT_TRUE(shown(menu.NotEnoughCoins));
    EXPECT_TRUE(game.log().contains("NotEnough Coins"));
    game.step_seconds(1.05);
    EXPECT_FALSE(shown(menu.NotEnoughCoins));
    EXPECT_EQ(game.prefs().get_int(keys::Coins), 50);
    EXPECT_EQ(game.prefs().get_int(keys::indexed(keys::UnlockBike, 3)), 0);
}

TEST(MenuBikeBuying, BikeFoursPriceGoesOnceItIsOwned) {
    MenuGame game(with(1000));
    game.step_frames(1);
    game.tap("BikesButton");
    MainMenuGame& menu = game.menu();
    for (int step = 0; step < 4; ++step) menu.BikeSelect(true);
    game.step_frames(1);
    EXPECT_EQ(menu.PurchaseRateText->text(), "400");
    menu.UnlockBike();
    // The price is cleared and hidden by hand so that the next two frames can show whether the
    // display writes it back. For an owned bike it must not, and the coins read 600 after paying
    // 400 out of 1000.
    menu.PurchaseRateText->set_text("");
    menu.PurchaseObject->set_active(false);
    game.step_frames(2);
    EXPECT_FALSE(shown(menu.PurchaseObject));
    EXPECT_EQ(menu.PurchaseRateText->text(), "");
    EXPECT_EQ(game.prefs().get_int(keys::Coins), 600);
}

TEST(MenuBikeAdvert, TheFirstWatchedAdvertUnlocksBikeFiveOnceAndTheButtonStaysClosed) {
    MenuGame game(with(0));
    game.step_seconds(1.0);  // the first adverts load
    game.tap("BikesButton");
    MainMenuGame& menu = game.menu();
    for (int step = 0; step < 5; ++step) menu.BikeSelect(true);
    EXPECT_FALSE(interactable(menu.nextMaterial)) << "bike 5 ends the controller's list";
    game.step_frames(1);
    EXPECT_TRUE(shown(menu.WatchAd));
    EXPECT_FALSE(shown(menu.UnlockButton)) << "no buy button for the advert bike";
    EXPECT_FALSE(shown(menu.PurchaseObject));

    menu.WatchAdFunc();
    ASSERT_TRUE(game.ads().screen.full_screen_showing());
    // The advert runs for 5.5 seconds before it is closed, and the unlock is checked only after
    // the closing and one more frame.
    game.step_seconds(5.5);
    game.close_advert();
    game.step_frames(1);
    EXPECT_EQ(game.prefs().get_int(keys::OneTimeWatchAd), 1);
    EXPECT_EQ(game.prefs().get_int(keys::indexed(keys::UnlockBike, 5)), 1);
    EXPECT_TRUE(shown(menu.UnlockedImage));
    EXPECT_TRUE(shown(menu.UNLOCKTEXT));
    EXPECT_FALSE(interactable(menu.WatchAd)) << "the display closes the watch button once the unlock is used";

    // An unlock writes 1, so a 7 that survives proves that the second call did not unlock again.
    game.prefs().set_int(keys::indexed(keys::UnlockBike, 5), 7);  // a mark the second view must leave alone
    menu.Access();
    game.step_frames(1);
    EXPECT_EQ(game.prefs().get_int(keys::indexed(keys::UnlockBike, 5)), 7);
    EXPECT_FALSE(interactable(menu.WatchAd));
    EXPECT_FALSE(shown(menu.UnlockedImage));
}

TEST(MenuBikeAdvert, OfflineShowsTheNoInternetPopUpAndAsksForNothing) {
    MenuGameOptions options = with(0);
    // Must be set before the menu is built from these options.
    options.internet = false;
    MenuGame game(options);
    game.step_frames(1);
    game.tap("BikesButton");
    game.menu().WatchAdFunc();
    EXPECT_TRUE(shown(game.menu().NoInternetConnection));
    EXPECT_FALSE(game.ads().screen.full_screen_showing());
}

TEST(MenuBikePanelDisplay, RunsOnlyWhileThePanelIsOpenAndThenTakesTheParticleStep) {
    MenuGame game(with(0));
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    // Moves on to bike 1 while the panel is closed. The price text has to stay empty until the
    // panel opens, and then reads 100.
    menu.BikeSelect(true);
    game.step_frames(1);
    EXPECT_EQ(menu.PurchaseRateText->text(), "") << "closed: no display";
    // Switched off by hand as a probe: it stays off for as long as the panel's display runs, and
    // comes back on the first frame after the panel closes.
    menu.MainMenuParticle1->set_active(false);
    menu.LevelSelected(true);
    game.step_frames(1);
    EXPECT_EQ(menu.PurchaseRateText->text(), "100");
    EXPECT_FALSE(menu.MainMenuParticle1->active_self()) << "the display takes the particle step's place";
    menu.LevelSelected(false);
    game.step_frames(1);
    EXPECT_TRUE(shown(menu.MainMenuParticle1));
}

TEST(MenuBikeChoice, ALevelStartedAfterChoosingBikeTwoSpawnsTheThirdTemplate) {
    // Bike 2 is already owned, as its ride button could not be pressed otherwise, and no coins are
    // needed.
    MenuGame game(with(0, {2}));
    game.step_frames(1);
    game.tap("BikesButton");
    game.tap("BikeNextButton");
    game.tap("BikeNextButton");
    game.tap("BikeRideButton");
    game.step_frames(2);
    EXPECT_TRUE(shown(game.menu().LevelSelection));
    game.tap("LevelButton1");
    game.tap("SelectButton");
    ASSERT_TRUE(game.step_until_scene_loaded(3.2));
    // A full-screen advert may or may not be up after the load, so it is closed only if present
    // before the level is stepped further.
    if (game.ads().screen.full_screen_showing()) game.close_advert();
    game.step_frames(2);
    ASSERT_EQ(game.engine().scenes().active_name(), "Nocturne");
    EXPECT_EQ(game.prefs().get_int(keys::SaveBikeValue), 2);
    const GamePlay* level = GamePlay::Instance.get();
    // These two assertions guard the dereferences that follow, as the level instance and its
    // spawned bike exist only if the scene started properly.
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->CurrentBall);
    EXPECT_EQ(level->CurrentBall->name(), "Banshee") << "bike 2 is the level's third template";
}

}  // namespace
}  // namespace game
