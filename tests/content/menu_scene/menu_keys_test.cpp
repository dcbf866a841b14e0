// The desktop's way through the menu: the frame the arrows move and the press that follows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/input.h"
#include "game/menu/main_menu_game.h"
#include "game/store_keys.h"
#include "tests/support/menu_game.h"

namespace content {
namespace {

using harness::MenuGame;
using harness::MenuGameOptions;

/// The button the focus frame sits round, by the frame's centre; empty when the frame is hidden.
std::string framed(MenuGame& game) {
    // The frame does not say which button it surrounds, so it is matched by position: the first
    // listed button whose centre lies less than 1 unit from the frame's centre gives the name.
    engine::Object* frame = game.find("FocusFrame");
    if (!frame) return {};
    const engine::Vec2 centre = frame->get_component<engine::RectTransform>()->world_rect().center();
    for (const char* name : {"PlayButton", "SettingsButton", "ExitButton", "MoreGamesButton", "RateUsButton", "PrivacyButton",
                             "WebSiteButton", "LevelButton1", "LevelButton2", "LevelsNextButton", "SelectButton",
                             "LevelSelectionBackButton"}) {
        engine::Object* button = game.find(name);
        if (button && glm::distance(button->get_component<engine::RectTransform>()->world_rect().center(), centre) < 1.0f) {
            return name;
        }
    }
    // A visible frame round an unlisted button must not look like a hidden one, so it gives a text
    // of its own.
    return "something else";
}

// Holds the key for one frame and steps another after the release, so two calls in a row count as
// two presses, not one long one.
void key(MenuGame& game, engine::Key pressed) {
    game.hold_key(pressed);
    game.step_frames(1);
    game.release_key(pressed);
    game.step_frames(1);
}

// The gamepad's counterpart of key(): press and release are queued as separate events with a frame
// after each.
void pad(MenuGame& game, engine::GamepadButton pressed) {
    game.input().queue(engine::GamepadButtonInput{pressed, true});
    game.step_frames(1);
    game.input().queue(engine::GamepadButtonInput{pressed, false});
    game.step_frames(1);
}

TEST(MenuKeys, TheFirstArrowFramesPlayAndEnterPressesIt) {
    MenuGame game;
    game.step_frames(1);
    EXPECT_EQ(framed(game), "");
    key(game, engine::Key::down);
    EXPECT_EQ(framed(game), "PlayButton") << "the first arrow frames the button nearest the middle";
    key(game, engine::Key::up);
    EXPECT_EQ(framed(game), "SettingsButton");
    // The way back differs from the way there: down from SettingsButton lands on WebSiteButton, so
    // the walk returns to PlayButton through PrivacyButton.
    key(game, engine::Key::down);
    EXPECT_EQ(framed(game), "WebSiteButton");
    key(game, engine::Key::left);
    EXPECT_EQ(framed(game), "PrivacyButton");
    key(game, engine::Key::up);
    EXPECT_EQ(framed(game), "PlayButton");
    key(game, engine::Key::enter);
    EXPECT_TRUE(game.menu().LoadingScreenPanel->active_in_hierarchy()) << "Enter presses the framed button";
}

TEST(MenuKeys, TheArrowsMoveAlongARowAndStopAtItsEnd) {
    MenuGame game;
    game.step_frames(1);
    key(game, engine::Key::down);
    // The first press only brings the frame up on PlayButton; this second one is the first to move
    // it.
    key(game, engine::Key::down);
    EXPECT_EQ(framed(game), "RateUsButton") << "below play, the nearest of the link row";
    key(game, engine::Key::left);
    EXPECT_EQ(framed(game), "MoreGamesButton");
    key(game, engine::Key::left);
    EXPECT_EQ(framed(game), "MoreGamesButton") << "nothing further left: the frame stays";
}

TEST(MenuKeys, TheGamepadsDpadAndSouthButtonDoTheSame) {
    MenuGame game;
    game.step_frames(1);
    // Queued ahead of the first button event, so the pad is connected by the time its press is
    // handled.
    game.input().queue(engine::GamepadConnection{true});
    pad(game, engine::GamepadButton::dpad_down);
    EXPECT_EQ(framed(game), "PlayButton");
    pad(game, engine::GamepadButton::south);
    EXPECT_TRUE(game.menu().LoadingScreenPanel->active_in_hierarchy());
}

TEST(MenuKeys, OnlyButtonsThatCanBePressedTakeTheFrame) {
    MenuGameOptions options;
    options.store = [](platform::PreferencesStore& store) {
        // Runs first, so that the value set after it stands whatever the returning player's
        // defaults hold.
        MenuGameOptions::returning_player(store);
        store.set_int(game::keys::LevelSelection, 1);
    };
    MenuGame game(options);
    game.step_frames(1);
    // Locked levels, the confirm button before a level is marked, and pages off screen are passed by.
    std::set<std::string> visited;
    // The nine presses push in all four directions, and the set folds repeated visits together.
    // Comparing the whole set catches both mistakes: a stop on a button that should be passed by
    // adds a name, as would a hidden frame with its empty string, and a button out of reach leaves
    // one out.
    for (const engine::Key arrow : {engine::Key::up, engine::Key::left, engine::Key::up, engine::Key::right, engine::Key::right,
                                    engine::Key::down, engine::Key::left, engine::Key::down, engine::Key::right}) {
        key(game, arrow);
        visited.insert(framed(game));
    }
    EXPECT_EQ(visited, (std::set<std::string>{"LevelButton1", "LevelsNextButton", "LevelSelectionBackButton"}));
}

}  // namespace
}  // namespace content
