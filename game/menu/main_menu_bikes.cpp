// The menu's bike panel: its per-frame display, browsing, buying at the
// panel's own prices, and the one-time advert unlock of the last bike.
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/garage/economy_system.h"
#include "game/grouped_number.h"
#include "game/menu/main_menu_game.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "platform/device_services.h"

namespace game {

namespace {

constexpr double pop_up_seconds = 1.0;
/// The bike that a rewarded advert unlocks instead of coins.
constexpr int advert_bike = 5;

/// The panel's coin price of bikes 1 to 4; bike 0 costs nothing.
std::optional<int> panel_price(int bike) {
    // Bike 3 costs 300. Any number outside 0 to 4, the advert bike's included, has no coin price.
    if (bike >= 0 && bike <= 4) return bike * 100;
    return std::nullopt;
}

void set_interactable(const engine::ObjectRef& ref, bool interactable) {
    if (auto* button = component_of<engine::Button>(ref)) button->set_interactable(interactable);
}

void set_interactable(const engine::Ref<engine::Button>& ref, bool interactable) {
    if (engine::Button* button = ref.get()) button->set_interactable(interactable);
}

// Each bike has its own stored flag; UnlockBike and Access write 1 to it when the bike becomes the
// player's.
std::string owned_key(int bike) { return keys::indexed(keys::UnlockBike, bike); }

}  // namespace

void MainMenuGame::LevelSelected(bool needed) { EnterInPurchasePanel = needed; }

// Sets the price and buttons for the bike in view. PurchaseRate is more than display: UnlockBike
// charges whatever was last put there. A number beyond the known bikes changes nothing.
void MainMenuGame::show_bike_panel() {
    platform::PreferencesStore& prefs = preferences(engine());
    const auto show_price = [this](int price) {
        PurchaseRate = price;
        if (engine::Text* text = PurchaseRateText.get()) text->set_text(std::to_string(price));
    };
    if (BikeMaterialNumber == 0) {
        show_price(0);
        set_active(UnlockButton, true);
        set_active(WatchAd, false);
    } else if (BikeMaterialNumber == advert_bike) {
        set_active(WatchAd, true);
        if (prefs.get_int(keys::OneTimeWatchAd) == 1) {
            set_interactable(WatchAd, false);
        } else {
            set_interactable(WatchAd, true);
            set_active(PurchaseObject, false);
        }
        // This bike is not sold for coins, so the buy button goes. PurchaseRate keeps the price of
        // the bike viewed before.
        set_active(UnlockButton, false);
    } else if (const std::optional<int> price = panel_price(BikeMaterialNumber)) {
        // An owned bike keeps the state that BikeSelect gave the panel; going on would bring the
        // price and the buy button back.
        if (prefs.get_int(owned_key(BikeMaterialNumber)) != 0) return;
        set_active(PurchaseObject, true);
        show_price(*price);
        set_active(UnlockButton, true);
        set_active(WatchAd, false);
    }
}

// Moves one bike forward or back, then sets the model, the lock and the arrows to match. The
// number itself is not clamped: the range is kept by closing the arrow at either end.
void MainMenuGame::BikeSelect(bool isIncrement) {
    BikeMaterialNumber += isIncrement ? 1 : -1;
    for (const engine::ObjectRef& model : AllCars) set_active(model, false);
    // Outside the list no model is shown, as all of them were hidden just above.
    if (BikeMaterialNumber >= 0 && BikeMaterialNumber < static_cast<int>(AllCars.size())) {
        set_active(AllCars[static_cast<std::size_t>(BikeMaterialNumber)], true);
    }
    if (preferences(engine()).get_int(owned_key(BikeMaterialNumber)) == 1) {
        set_active(PurchaseObject, false);
        set_active(LockIcon, false);
        set_interactable(SelectBike, true);
        set_interactable(UnlockButton, false);
        set_interactable(WatchAd, false);
    } else {
        set_active(PurchaseObject, true);
        set_interactable(UnlockButton, true);
        set_active(LockIcon, true);
        set_interactable(SelectBike, false);
    }
    // Only the ends and their neighbours need a change. Bike 0 closes the back arrow and bike 1
    // opens it again; bike 5 closes the next arrow and bike 4 opens it again. Bikes 2 and 3 are
    // reached through these, with both arrows already open.
    switch (BikeMaterialNumber) {
        case 0: set_interactable(backMaterial, false); break;
        case 1:
            set_interactable(nextMaterial, true);
            set_interactable(backMaterial, true);
            break;
        case 4: set_interactable(nextMaterial, true); break;
        case advert_bike: set_interactable(nextMaterial, false); break;
        default: break;
    }
}

// Buys the bike in view at PurchaseRate. The checks come before any change: a balance must exist,
// it must cover the price, and the bike must not be owned yet. With 250 coins, bike 2 at 200
// leaves 50; with exactly 200 it can still be bought.
void MainMenuGame::UnlockBike() {
    engine::Engine& app = engine();
    EconomySystem* economy = EconomySystem::Instance.get();
    // Without a live balance there is nothing to pay with.
    if (!economy) {
        app.log().error("The menu has no coin balance to buy with");
        return;
    }
    if (economy->Coins < PurchaseRate) {
        app.log().info("NotEnough Coins");
        set_active(NotEnoughCoins, true);
        start_routine(NotEnoughCoins_Co());
        return;
    }
    platform::PreferencesStore& prefs = preferences(app);
    if (prefs.get_int(owned_key(BikeMaterialNumber)) != 0) {
        set_active(PurchaseObject, true);
        set_active(LockIcon, true);
        set_interactable(SelectBike, false);
        return;
    }
    set_active(PurchaseObject, false);
    // The live balance, its label and the stored coins change together, so that the menu and the
    // next read of the store agree.
    economy->Coins -= PurchaseRate;
    if (engine::Text* text = economy->CoinsText.get()) text->set_text(grouped(economy->Coins));
    prefs.set_int(keys::Coins, economy->Coins);
    app.log().info("Unlocked Text Appear");
    set_active(UNLOCKTEXT, true);
    set_active(UnlockedImage, true);
    start_routine(Unlocked_CO());
    set_active(LockIcon, false);
    set_interactable(SelectBike, true);
    set_interactable(UnlockButton, false);
    prefs.set_int(owned_key(BikeMaterialNumber), 1);
}

void MainMenuGame::OneTimePlayerPref() {
    if (BikeMaterialNumber == 0) set_interactable(UnlockButton, false);
}

// Offers the advert for the last bike. Without internet only the notice opens, and without an ad
// manager nothing happens.
void MainMenuGame::WatchAdFunc() {
    if (!engine().require<platform::DeviceServices>().internet_reachable()) {
        set_active(NoInternetConnection, true);
        return;
    }
    // The callbacks may come after the menu is gone (a scene change): hold a handle.
    const engine::Ref<MainMenuGame> self = this;
    // The closure copies the handle and the method pointer, because both locals are gone by the
    // time an advert ends.
    auto call = [self](void (MainMenuGame::*operation)()) {
        return [self, operation] {
            if (MainMenuGame* menu = self.get()) (menu->*operation)();
        };
    };
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) {
        ads->ShowRewardedAd(call(&MainMenuGame::Access), call(&MainMenuGame::FailedReward), "BikeSelection");
    }
}

// Runs when the advert has earned its reward. Only the first view writes to the store, marking
// both the advert as used and the bike as owned.
void MainMenuGame::Access() {
    platform::PreferencesStore& prefs = preferences(engine());
    // Read before the write below, after which the stored value would be 1 in either case.
    const bool first = prefs.get_int(keys::OneTimeWatchAd) == 0;
    if (first) {
        prefs.set_int(keys::OneTimeWatchAd, 1);
        prefs.set_int(owned_key(advert_bike), 1);
    }
    set_active(WatchAd, true);
    // A second view leaves the watch button shown but closed (our buttons have no switch of their own to enable).
    if (!first) set_interactable(WatchAd, false);
    set_active(UnlockedImage, false);
    set_active(LockIcon, false);
    set_interactable(Selected, true);
    if (first) {
        set_active(UnlockedImage, true);
        set_active(UNLOCKTEXT, true);
    }
}

// Nothing was changed before the advert, so there is nothing to put back. The method exists
// because ShowRewardedAd is given a failure callback too.
void MainMenuGame::FailedReward() {}

engine::Routine MainMenuGame::NotEnoughCoins_Co() {
    co_await engine::wait_seconds(pop_up_seconds);
    set_active(NotEnoughCoins, false);
}

engine::Routine MainMenuGame::Unlocked_CO() {
    co_await engine::wait_seconds(pop_up_seconds);
    set_active(UnlockedImage, false);
}

}  // namespace game
