#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tests/support/phone_game.h"

namespace game {
class MainMenuGame;
class ScrollSnapRect;
}  // namespace game

namespace harness {

struct MenuGameOptions {
    /// What the preferences store holds before the menu starts; the default is a returning
    /// player who has dealt with the privacy notice (a fresh install holds nothing).
    std::function<void(platform::PreferencesStore&)> store = returning_player;
    bool internet = true;
    platform::AdSettings ads = instant_ads();

    static void returning_player(platform::PreferencesStore& store);
    static void new_player(platform::PreferencesStore&) {}
};

/// The main menu scene on the headless game with the phone's services, opened as
/// `nocturne --scene MainMenu` opens it, with the level scene (a short flat level at
/// every index) to leave for. Construction builds the scene; the menu starts in the
/// first stepped frame.
class MenuGame : public PhoneGame {
public:
    explicit MenuGame(const MenuGameOptions& options = {});

    game::MainMenuGame& menu();
    game::ScrollSnapRect& scroller();
    /// A player's tap on the first active button of that name; fails the test when no button takes it.
    void tap(std::string_view button);
    /// The same, true when a button took it.
    bool click(std::string_view button);
    /// What the coin display shows.
    std::string economy_text();
    /// Steps until a scene load has taken effect (or `max_seconds` pass); true when one did.
    bool step_until_scene_loaded(double max_seconds);
};

}  // namespace harness
