// What the garage shows for the bike on show: the model, the price panel, the
// lock, the buy and ride buttons and the arrows' states; the camera choice
// while a pop-up shows; the balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/garage/economy_system.h"
#include "game/garage/purchasing_selection.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/garage_game.h"

namespace game {
namespace {

using harness::GarageGame;
using harness::GarageGameOptions;

bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

// False covers three situations: an empty reference, an object without a button, and a button that
// is switched off. Whether the object is visible is not asked.
bool interactable(const engine::ObjectRef& object) {
    const auto* button = object ? object->get_component<engine::Button>() : nullptr;
    return button && button->interactable();
}

struct DisplayCase {
    const char* name;
    // Bikes marked as unlocked before the garage opens. Bike 0 need not be listed, since the
    // garage stores that one itself.
    std::vector<int> owned;
    /// Arrow presses in order: true forward, false back.
    std::vector<bool> presses;
    // Forward presses less back presses: two forward and two back end on bike 0.
    int bike;
    /// Empty when no price panel shows.
    const char* price;
    // The arrows depend on the place in the list and not on ownership: back is off at bike 0,
    // forward is off at bike 2.
    bool back_arrow;
    bool forward_arrow;
};

class GarageDisplay : public testing::TestWithParam<DisplayCase> {};

// The presses lead to one bike, and everything on the panel is then compared with that single
// index and its price.
TEST_P(GarageDisplay, ShowsTheModelThePriceAndTheButtonsOfTheBikeOnShow) {
    const DisplayCase& wanted = GetParam();
    GarageGameOptions options;
    options.store = [&](platform::PreferencesStore& store) {
        for (const int bike : wanted.owned) store.set_int(keys::indexed(keys::UnlockBike, bike), 1);
    };
    GarageGame game(options);
    game.step_frames(1);
    for (const bool forward : wanted.presses) game.tap(forward ? "ForwardArrow" : "BackArrow");
    game.step_frames(2);

    const PurchasingSelection& garage = game.garage();
    // Fatal, because each later expectation is about this bike and would only add noise if the
    // arrows had led elsewhere.
    ASSERT_EQ(garage.BikeMaterialNumber, wanted.bike);
    // Every model is looked at, not just the wanted one, so a model left on from the bike before
    // is caught too.
    for (std::size_t model = 0; model < garage.Balls.size(); ++model) {
        EXPECT_EQ(shown(garage.Balls[model]), static_cast<int>(model) == wanted.bike) << "model " << model;
    }
    // The conversion to a string makes this a comparison of text; two character pointers would be
    // compared by address.
    const bool for_sale = std::string(wanted.price) != "";
    EXPECT_EQ(shown(garage.PurchasedUI), for_sale);
    EXPECT_EQ(shown(garage.UnlockButton), for_sale);
    EXPECT_EQ(shown(garage.LockIcon), for_sale);
    EXPECT_EQ(shown(garage.BikeSelectButton->object()), !for_sale) << "only an owned bike can be ridden";
    if (for_sale) {
        // Unlike the balance, which reads 5,000, a price of 10000 has no separator.
        EXPECT_EQ(garage.PurchaseRateText->text(), wanted.price) << "prices are plain digits";
    }
    EXPECT_EQ(interactable(garage.BackArrow), wanted.back_arrow);
    EXPECT_EQ(interactable(garage.ForwardArrow), wanted.forward_arrow);
    // No case writes this key, so the 1 comes from the garage itself.
    EXPECT_EQ(game.prefs().get_int(keys::indexed(keys::UnlockBike, 0)), 1) << "bike 0 is always owned";
}

// Owned and unowned rows for the same bike expect the same arrows and differ only in the price,
// which is what separates ownership from position.
INSTANTIATE_TEST_SUITE_P(
    Bikes, GarageDisplay,
    testing::Values(DisplayCase{"FreshInstallOnBikeZero", {}, {}, 0, "", false, true},
                    DisplayCase{"BikeOneNotOwned", {}, {true}, 1, "5000", true, true},
                    DisplayCase{"BikeTwoNotOwnedEndsTheList", {}, {true, true}, 2, "10000", true, false},
                    DisplayCase{"BikeTwoOwned", {2}, {true, true}, 2, "", true, false},
                    DisplayCase{"BikeOneOwned", {1}, {true}, 1, "", true, true},
                    DisplayCase{"BackToTheStartOfTheList", {}, {true, true, false, false}, 0, "", false, true}),
    harness::NamedCase());

TEST(GarageDisplay, ThePriceOfBikeThreeShowsWhenTheGarageStandsOnIt) {
    GarageGame game;
    game.step_frames(1);
    // The forward arrow stops at bike 2, so the index is set by hand; the next frame must then
    // bring both the price and its text up to date.
    game.garage().BikeMaterialNumber = 3;
    game.step_frames(1);
    EXPECT_EQ(game.garage().PurchaseRate, 15000);
    EXPECT_EQ(game.garage().PurchaseRateText->text(), "15000");
}

// Two cameras take turns: the test checks which one is active and which one the canvas draws
// through, before, during and after a pop-up.
TEST(GarageCamera, APopUpHandsTheUiToItsOwnCameraAndHidesTheBikesUntilItCloses) {
    GarageGame game;
    game.step_frames(1);
    PurchasingSelection& garage = game.garage();
    // Asks the canvas afresh at each call, so the comparisons see the camera in use at that
    // moment.
    const auto render_camera = [&] { return garage.UICanvas->get_component<engine::Canvas>()->render_camera().get(); };
    EXPECT_TRUE(shown(garage.BallParent));
    EXPECT_TRUE(shown(garage.BallRendererCamera));
    EXPECT_FALSE(shown(garage.UIRendererCamera));
    EXPECT_EQ(render_camera(), garage.BallRendererCamera.get());

    game.tap("ForwardArrow");
    // Lets the garage take on bike 1 and its price before the buy button is tapped.
    game.step_frames(1);
    game.tap("UnlockButton");  // 0 coins for 5000
    game.step_frames(1);
    // The pop-up is the condition for all that follows, so without it the test ends here.
    ASSERT_TRUE(shown(garage.NotEnoughCoins));
    EXPECT_FALSE(shown(garage.BallParent)) << "the bikes disappear behind the pop-up";
    EXPECT_TRUE(shown(garage.UIRendererCamera));
    EXPECT_FALSE(shown(garage.BallRendererCamera));
    EXPECT_EQ(render_camera(), garage.UIRendererCamera.get());

    game.tap("NotEnoughCoins OK");
    // The cameras are compared a frame after the pop-up closes, when the garage has chosen again.
    game.step_frames(1);
    EXPECT_TRUE(shown(garage.BallParent));
    EXPECT_EQ(render_camera(), garage.BallRendererCamera.get());
}

TEST(GarageBalance, ShowsTheStoredCoinsGroupedEveryFrame) {
    GarageGameOptions options;
    options.store = [](platform::PreferencesStore& store) { store.set_int(keys::Coins, 5000); };
    GarageGame game(options);
    game.step_frames(1);
    EXPECT_EQ(game.economy().Coins, 5000);
    EXPECT_EQ(game.economy().CoinsText->text(), "5,000");
    // Written straight to the store, past the economy, so the new text proves that the balance is
    // read again each frame. Seven digits also need two separators.
    game.prefs().set_int(keys::Coins, 1234567);
    game.step_frames(1);
    EXPECT_EQ(game.economy().CoinsText->text(), "1,234,567");
}

}  // namespace
}  // namespace game
