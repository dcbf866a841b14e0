// Buying a bike with coins, and the free-coins advert.
#include <gtest/gtest.h>

#include <string>

#include "game/garage/economy_system.h"
#include "game/garage/purchasing_selection.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/garage_game.h"

namespace game {
namespace {

using harness::GarageGame;
using harness::GarageGameOptions;

// An empty reference counts as not shown, so an expectation on a missing object fails with a plain
// false instead of a dereference.
bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

// One row of the price table: the store before the garage opens, the bike walked to, and what the
// attempt must leave behind.
struct BuyCase {
    const char* name;
    int coins;
    /// Forward presses from bike 0.
    int bike;
    // Drives every expectation about the panel: a purchase and a refusal are exact opposites
    // there, so one flag is enough.
    bool bought;
    // After a refusal this equals `coins`; after a purchase it is `coins` less the bike's price,
    // as in 12500 - 10000 = 2500.
    int coins_after;
};

class GarageBuying : public testing::TestWithParam<BuyCase> {};

// The test walks to the bike with the arrow, taps the buy button once, and then compares the
// store, the economy's own balance, the log and the panel.
TEST_P(GarageBuying, PaysTheGaragePriceOrShowsTheNotEnoughCoinsPopUp) {
    const BuyCase& wanted = GetParam();
    GarageGameOptions options;
    options.store = [&](platform::PreferencesStore& store) { store.set_int(keys::Coins, wanted.coins); };
    GarageGame game(options);
    game.step_frames(1);
    for (int press = 0; press < wanted.bike; ++press) game.tap("ForwardArrow");
    // The price and the buttons follow the bike on show frame by frame, so a frame has to pass
    // before the tap for the sale to use this bike's price.
    game.step_frames(1);
    game.tap("UnlockButton");
    // More than one frame is stepped so that a balance that was deducted twice, or reloaded from
    // an old value, would show up below.
    game.step_frames(3);

    const PurchasingSelection& garage = game.garage();
    const std::string owned_key = keys::indexed(keys::UnlockBike, wanted.bike);
    EXPECT_EQ(game.prefs().get_int(keys::Coins), wanted.coins_after);
    EXPECT_EQ(game.economy().Coins, wanted.coins_after) << "the next frames leave the balance as bought";
    // The case itself writes nothing but coins to the store, so a 1 here can only come from the
    // purchase.
    EXPECT_EQ(game.prefs().get_int(owned_key), wanted.bought ? 1 : 0);
    EXPECT_EQ(shown(garage.NotEnoughCoins), !wanted.bought);
    EXPECT_EQ(game.log().contains("NotEnough Coins"), !wanted.bought);
    // Lock, buy button and price panel go together once the bike is owned, and the ride button
    // takes their place.
    EXPECT_EQ(shown(garage.LockIcon), !wanted.bought);
    EXPECT_EQ(shown(garage.UnlockButton), !wanted.bought);
    EXPECT_EQ(shown(garage.PurchasedUI), !wanted.bought);
    EXPECT_EQ(shown(garage.BikeSelectButton->object()), wanted.bought);
    if (wanted.bought) {
        EXPECT_TRUE(game.log().contains(std::to_string(wanted.coins_after)));
        EXPECT_TRUE(game.log().contains("Unlocked Text Appear"));
    }
}

// The rows sit on both sides of the price: 5000 coins buy bike 1 and leave 0, while 4999 are
// refused and stay 4999. Bike 2 costs 10000, so 9999 fails as well.
INSTANTIATE_TEST_SUITE_P(Prices, GarageBuying,
                         testing::Values(BuyCase{"ExactlyFiveThousandForBikeOne", 5000, 1, true, 0},
                                         BuyCase{"OneCoinShortForBikeOne", 4999, 1, false, 4999},
                                         BuyCase{"NoCoinsForBikeOne", 0, 1, false, 0},
                                         BuyCase{"OneCoinShortForBikeTwo", 9999, 2, false, 9999},
                                         BuyCase{"MoreThanEnoughForBikeTwo", 12500, 2, true, 2500}),
                         harness::NamedCase());

// The plain test can share its suite name with the parameterised one because the latter is
// registered under its prefix, as Prices/GarageBuying.
TEST(GarageBuying, AnOwnedBikeIsNotBoughtAgain) {
    GarageGameOptions options;
    options.store = [](platform::PreferencesStore& store) {
        store.set_int(keys::Coins, 8000);
        store.set_int(keys::indexed(keys::UnlockBike, 1), 1);
    };
    GarageGame game(options);
    game.step_frames(1);
    game.tap("ForwardArrow");
    game.step_frames(1);
    PurchasingSelection& garage = game.garage();
    // The 8000 coins would cover this price and leave 3000, so only the stored ownership can keep
    // the balance unchanged. No frame runs between this line and the call, so the call meets
    // exactly this price.
    garage.PurchaseRate = 5000;  // a price left over from another bike
    // Called directly because the buy button is hidden for an owned bike.
    garage.UnlockBike();
    game.step_frames(1);
    EXPECT_EQ(game.prefs().get_int(keys::Coins), 8000);
}

// `offline` is set up through the connection and `none_available` through the fill rates; the
// other two differ only in how long the advert stays open, 5.5 seconds against 1.
enum class Advert { watched, closed_early, none_available, offline };

struct FreeCoinsCase {
    const char* name;
    Advert advert;
    int coins_after;
    // True only when the device is online but no advert can be had; being offline has a pop-up of
    // its own.
    bool no_ads_pop_up;
};

class GarageFreeCoins : public testing::TestWithParam<FreeCoinsCase> {};

TEST_P(GarageFreeCoins, PaysAThousandCoinsOnlyForAnAdvertWatchedToTheEnd) {
    const FreeCoinsCase& wanted = GetParam();
    GarageGameOptions options;
    // Starting from 300 rather than 0 tells adding from setting: a paid view must give 1300, not
    // 1000.
    options.store = [](platform::PreferencesStore& store) { store.set_int(keys::Coins, 300); };
    options.internet = wanted.advert != Advert::offline;
    // Both sources are emptied, and before the game is built from these options.
    if (wanted.advert == Advert::none_available) {
        options.ads.primary.fill_rate = 0.0;
        options.ads.secondary.fill_rate = 0.0;
    }
    GarageGame game(options);
    game.step_seconds(1.0);  // the first adverts load
    // Some networks tell of a reward and a close twice: a view still pays once.
    game.ads().primo.repeat_notifications(true);
    PurchasingSelection& garage = game.garage();
    game.tap("FreeCoinsButton");
    // The confirmation takes the place of the garage panel, and the watch button is pressed while
    // it is up.
    EXPECT_TRUE(shown(garage.DoubleRewardConfirmation));
    EXPECT_FALSE(shown(garage.BallSelectionPopUp));
    game.tap("WatchAdButton");

    switch (wanted.advert) {
        case Advert::watched:
            // A fatal check, because closing an advert makes no sense when none is on the screen.
            ASSERT_TRUE(game.ads().screen.full_screen_showing());
            game.step_seconds(5.5);
            game.close_advert();
            break;
        case Advert::closed_early:
            ASSERT_TRUE(game.ads().screen.full_screen_showing());
            game.step_seconds(1.0);
            game.close_advert();
            break;
        case Advert::none_available:
        case Advert::offline: EXPECT_FALSE(game.ads().screen.full_screen_showing()) << "no advert is shown"; break;
    }
    // The outcome of the advert is read only after the game has had frames to act on it.
    game.step_frames(2);
    EXPECT_EQ(game.prefs().get_int(keys::Coins), wanted.coins_after);
    EXPECT_EQ(shown(garage.NoAdsAvailable), wanted.no_ads_pop_up);
    // The cases `closed_early` and `offline` make no claim about which of these two panels is left
    // showing.
    if (wanted.advert == Advert::watched || wanted.advert == Advert::none_available) {
        EXPECT_FALSE(shown(garage.DoubleRewardConfirmation));
        EXPECT_TRUE(shown(garage.BallSelectionPopUp)) << "back to the garage panel";
    }
    if (wanted.advert == Advert::offline) {
        EXPECT_TRUE(shown(garage.NoInternetConnection));
        // Together with the two frames above this is just over a second, so the pop-up must have
        // been there first and then gone by itself.
        game.step_seconds(1.05);
        EXPECT_FALSE(shown(garage.NoInternetConnection)) << "the no-internet pop-up goes after a second";
    }
}

INSTANTIATE_TEST_SUITE_P(Adverts, GarageFreeCoins,
                         testing::Values(FreeCoinsCase{"WatchedToTheEnd", Advert::watched, 1300, false},
                                         FreeCoinsCase{"ClosedEarly", Advert::closed_early, 300, false},
                                         FreeCoinsCase{"NoneAvailable", Advert::none_available, 300, true},
                                         FreeCoinsCase{"Offline", Advert::offline, 300, false}),
                         harness::NamedCase());

// Nothing is stored beforehand, so the balance must read 1000 after the first view and 2000 after
// the second; a reward that is paid only once, or an advert that is not loaded again, fails in the
// second round.
TEST(GarageFreeCoins, EachAdvertWatchedToTheEndAddsAThousand) {
    GarageGame game;
    game.step_seconds(1.0);
    for (int view = 1; view <= 2; ++view) {
        game.tap("FreeCoinsButton");
        game.tap("WatchAdButton");
        game.step_seconds(5.5);
        game.close_advert();
        game.step_seconds(1.0);  // the next advert loads
        EXPECT_EQ(game.prefs().get_int(keys::Coins), 1000 * view);
    }
}

}  // namespace
}  // namespace game
