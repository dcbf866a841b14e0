#pragma once

#include <functional>
#include <string_view>

#include "tests/support/phone_game.h"

namespace game {
class EconomySystem;
class PurchasingSelection;
}  // namespace game

namespace harness {

struct GarageGameOptions {
    /// What the preferences store holds before the garage opens (nothing: a fresh install).
    std::function<void(platform::PreferencesStore&)> store;
    bool internet = true;
    platform::AdSettings ads = instant_ads();
};

/// The garage scene on the headless game with the phone's services, opened as
/// `nocturne --scene "Bike Selection"` opens it, with the rest of the game's
/// scenes to leave for. The garage starts in the first stepped frame.
class GarageGame : public PhoneGame {
public:
    explicit GarageGame(const GarageGameOptions& options = {});

    game::PurchasingSelection& garage();
    game::EconomySystem& economy();
    /// A player's tap on the first active button of that name; fails the test when no button takes it.
    void tap(std::string_view button);
    /// The same, true when a button took it.
    bool click(std::string_view button);
};

}  // namespace harness
