// The menu's start: which panel opens, the entries it writes, the back key's
// exit request and the menu particles, and the quit report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "game/menu/main_menu_game.h"
#include "game/scene_refs.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/menu_game.h"

namespace game {
namespace {

using harness::MenuGame;
using harness::MenuGameOptions;
using Store = std::function<void(platform::PreferencesStore&)>;

// Checks what the menu does from its first frame to the end of the app. The store is seeded before
// the game is created, and one frame is stepped so that the start has run before anything is read.
// The stored entries decide whether the lobby or the level selection opens, and that in turn
// decides whether the back key may ask to quit. The exit tests hold a key or queue gamepad input,
// step frames, and then read the pop-up, the particles and the number of tap sounds played.
bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

// Builds options for a returning player with a test's own entries on top. The extra function runs
// last, so its values win over the defaults. It is captured by copy because the stored function
// outlives this call.
MenuGameOptions with_store(Store extra) {
    MenuGameOptions options;
    options.store = [extra](platform::PreferencesStore& store) {
        MenuGameOptions::returning_player(store);
        extra(store);
    };
    return options;
}

TEST(MenuStart, TheFirstStartOfAnInstallOpensTheLobbyWithEverythingOn) {
    MenuGameOptions options;
    // Replaces the returning player's entries with those of a first install, so the values checked
    // below are written by the start itself or were never set.
    options.store = MenuGameOptions::new_player;
    MenuGame game(options);
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    EXPECT_TRUE(shown(menu.LobbyPanel));
    EXPECT_FALSE(shown(menu.LevelSelection));
    EXPECT_FALSE(shown(menu.PrivacyPolicyPanel));
    EXPECT_FALSE(shown(menu.LoadingScreenPanel));
    platform::PreferencesStore& store = game.prefs();
    // Both entries read 1 after the first start although the notice is not showing, so no tap is
    // needed to set them.
    for (const std::string_view key : {keys::PrivacyPolicy, keys::ConsentSet}) EXPECT_EQ(store.get_int(key), 1) << key;
    // The first bike and the first level, index 0 in both cases, are unlocked from the beginning.
    EXPECT_EQ(store.get_int("UnlockBike0"), 1);
    EXPECT_EQ(store.get_int("UnlockLevelValue0"), 1);
    for (const std::string_view key : {keys::Sound, keys::Music, keys::Vibrate}) EXPECT_EQ(store.get_int(key), 0) << key;
    EXPECT_TRUE(menu.LobbySound->is_playing()) << "music on plays the menu music";
    EXPECT_EQ(game.engine().clock().time_scale(), 1.0);
    EXPECT_EQ(game.device().screen_sleep_timeout(), platform::DeviceServices::never_sleep);
}

TEST(MenuStart, AReturningPlayerSeesTheLobbyAndThePrivacyNoticeStaysAsPlaced) {
    MenuGame game;
    game.step_frames(1);
    EXPECT_TRUE(shown(game.menu().LobbyPanel));
    EXPECT_FALSE(shown(game.menu().PrivacyPolicyPanel));
    // The lobby's privacy button brings the notice back; accepting it returns to the lobby.
    game.tap("PrivacyButton");
    EXPECT_TRUE(shown(game.menu().PrivacyPolicyPanel));
    game.tap("AcceptButton");
    EXPECT_FALSE(shown(game.menu().PrivacyPolicyPanel));
    EXPECT_TRUE(shown(game.menu().LobbyPanel));
}

// One store entry and whether its value should open the level selection in place of the lobby.
struct EntryCase {
    const char* name;
    std::string_view key;
    int stored;
    bool level_selection;
};

class MenuStartEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(MenuStartEntry, OpensTheLevelSelectionOnceAndClearsTheEntry) {
    const EntryCase& wanted = GetParam();
    MenuGame game(with_store([&](platform::PreferencesStore& store) { store.set_int(wanted.key, wanted.stored); }));
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    // The two panels exclude each other, so each row checks both.
    EXPECT_EQ(shown(menu.LevelSelection), wanted.level_selection);
    EXPECT_EQ(shown(menu.LobbyPanel), !wanted.level_selection);
    // An entry that opened the level selection is reset to 0, so it works for one start only. One
    // that did not is left alone: a LevelSelection of 2 is still 2.
    EXPECT_EQ(game.prefs().get_int(wanted.key), wanted.level_selection ? 0 : wanted.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MenuStartEntry,
    testing::Values(EntryCase{"BallSelectedNonzero", keys::BallSelected, 3, true},
                    EntryCase{"LevelSelectionOne", keys::LevelSelection, 1, true},
                    // Only exactly 1 opens the level selection by this entry.
                    EntryCase{"LevelSelectionTwo", keys::LevelSelection, 2, false}),
    harness::NamedCase());

TEST(MenuStart, TheBikeReadAtTheStartIsTheOneHandedToTheLevel) {
    MenuGame game(with_store([](platform::PreferencesStore& store) {
        store.set_int(keys::SaveBikeValue, 2);
        store.set_int(keys::LevelSelection, 1);
    }));
    game.step_frames(1);
    // Changed after the start has read 2. If confirming read the store again, the final value
    // would be 1.
    game.prefs().set_int(keys::SaveBikeValue, 1);
    game.tap("LevelButton1");
    game.tap("SelectButton");
    // The confirm waits 3 seconds at the longest, so 3.2 leaves a small margin. The test stops
    // here if no scene loads, as the value below is read after the load.
    ASSERT_TRUE(game.step_until_scene_loaded(3.2));
    EXPECT_EQ(game.prefs().get_int(keys::SaveBikeValue), 2);
}

// Counts how often the tap sound has played in this game so far. The count is not reset between
// steps, so later checks compare it with an earlier reading.
long taps(MenuGame& game) {
    return static_cast<long>(game.engine().require<engine::AudioSystem>().journal()->count(engine::AudioEventKind::play, "TapSound"));
}

TEST(MenuExitRequest, HoldingTheBackKeyTapsOnceShowsThePopUpEveryFrameAndHidesTheParticles) {
    MenuGame game;
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    // The particles must be showing beforehand, or finding them hidden later would say nothing
    // about the back key.
    ASSERT_TRUE(shown(menu.MainMenuParticle1));
    game.hold_key(engine::Key::escape);
    game.step_frames(1);
    EXPECT_TRUE(shown(menu.ExitPopUp));
    EXPECT_FALSE(shown(menu.MainMenuParticle1));
    EXPECT_FALSE(shown(menu.MainMenuParticle2));
    for (int frame = 0; frame < 5; ++frame) {
        // Hidden by hand on each pass, so the pop-up can only be showing again if that frame's
        // update raised it.
        set_active(menu.ExitPopUp, false);
        game.step_frames(1);
        EXPECT_TRUE(shown(menu.ExitPopUp)) << "the pop-up comes back on every frame the key is held";
    }
    // Six frames have passed with the key held, yet only the first played the sound.
    EXPECT_EQ(taps(game), 1) << "the tap plays once until the stay button re-arms it";
    game.release_key(engine::Key::escape);
    game.tap("StayButton");
    // Read after the stay button, so that a sound from that tap is part of the baseline and only
    // the next key press is measured.
    const long after_stay = taps(game);
    game.step_frames(1);
    EXPECT_TRUE(shown(menu.MainMenuParticle1)) << "the particles come back with the pop-up gone";
    game.hold_key(engine::Key::escape);
    game.step_frames(1);
    EXPECT_EQ(taps(game), after_stay + 1) << "after the stay button the next press taps again";
}

TEST(MenuExitRequest, AGamepadsBackAndEastButtonsAskToo) {
    for (const engine::GamepadButton button : {engine::GamepadButton::back, engine::GamepadButton::east}) {
        // A new game for each button, because a pop-up left by the first would let the second pass
        // without doing anything.
        MenuGame game;
        game.step_frames(1);
        // The connection is queued ahead of the press, so that the pad is known when its button
        // arrives.
        game.input().queue(engine::GamepadConnection{true});
        game.input().queue(engine::GamepadButtonInput{button, true});
        game.step_frames(1);
        EXPECT_TRUE(shown(game.menu().ExitPopUp)) << "gamepad button " << static_cast<int>(button);
    }
}

TEST(MenuExitRequest, WithSoundOffTheBackKeyMutesTheTapUntilSoundOn) {
    MenuGame game(with_store([](platform::PreferencesStore& store) { store.set_int(keys::Sound, 1); }));
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    // The stored sound-off has already muted the tap at the start. Unmuting it makes the mute
    // below the back key's doing.
    menu.TapSound->set_mute(false);
    game.hold_key(engine::Key::escape);
    game.step_frames(3);
    EXPECT_TRUE(menu.TapSound->mute());
    EXPECT_TRUE(shown(menu.ExitPopUp));
    EXPECT_EQ(taps(game), 0);
    menu.SoundOn();
    EXPECT_FALSE(menu.TapSound->mute());
}

TEST(MenuExitRequest, TheBackKeyDoesNothingWhileTheLobbyIsHidden) {
    // Opening on the level selection is what hides the lobby here.
    MenuGame game(with_store([](platform::PreferencesStore& store) { store.set_int(keys::LevelSelection, 1); }));
    game.step_frames(1);
    game.hold_key(engine::Key::escape);
    game.step_frames(3);
    EXPECT_FALSE(shown(game.menu().ExitPopUp));
    EXPECT_EQ(taps(game), 0);
}

TEST(MenuExitRequest, QuitFromThePopUpEndsTheAppAndReportsTheMenusQuit) {
    MenuGame game;
    game.step_frames(1);
    game.tap("ExitButton");
    ASSERT_TRUE(shown(game.menu().ExitPopUp));
    game.tap("QuitButton");
    EXPECT_TRUE(game.device().quit_requested());
    // Any value other than 0 would do: it makes the reset on quitting visible.
    game.prefs().set_int(keys::FirstTimeInLobby, 5);
    // The quit button only puts a request to the device, so the test ends the app itself to run
    // the menu's quit handling.
    game.engine().quit_app();
    EXPECT_EQ(game.prefs().get_int(keys::FirstTimeInLobby), 0);
    // Guards the next line, since back() on an empty list is undefined.
    ASSERT_FALSE(game.event_names().empty());
    EXPECT_EQ(game.event_names().back(), "MainMenu_GameQuit");
}

}  // namespace
}  // namespace game
