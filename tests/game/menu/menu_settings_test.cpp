// The menu's sound, music, vibration and ghost switches: what each operation shows,
// stores and does to the sources, and what the menu's creation applies.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio.h"
#include "game/menu/main_menu_game.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/menu_game.h"

namespace game {
namespace {

using harness::MenuGame;
using harness::MenuGameOptions;
using M = MainMenuGame;

// Checks the four menu switches at three levels: the operations called directly, the creation that
// applies stored values, and the pads a player taps. A switch is stored as 0 for on and 1 for off,
// and its operation also swaps two pictures and writes a log line, which is how the tests tell
// which operation ran. Sound and music further act on the audio sources, and they interact: what
// switching music off does to the effects depends on the stored sound value. Tests often set the
// opposite state by hand first, so that a pass needs a real change.
bool image_on(const engine::Ref<engine::Image>& image) { return image && image->enabled(); }

// One operation with the traces it leaves. The operation and both pictures are pointers to
// members, so a single test body can serve all the rows on whichever menu it creates.
struct SwitchCase {
    const char* name;
    void (M::*operation)();
    std::string_view key;
    // The value after the operation. The test starts from 1 minus this, so it has to be 0 or 1.
    int stored;
    const char* log_line;
    engine::Ref<engine::Image> M::*shown;
    engine::Ref<engine::Image> M::*hidden;
};

class MenuSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(MenuSwitch, ShowsItsPictureStoresItsValueAndLogs) {
    const SwitchCase& wanted = GetParam();
    MenuGame game;
    game.step_frames(1);
    M& menu = game.menu();
    // From the other side of the switch, so the operation has something to change.
    game.prefs().set_int(wanted.key, 1 - wanted.stored);
    (menu.*wanted.shown)->set_enabled(false);
    (menu.*wanted.hidden)->set_enabled(true);
    // Creating the menu runs the stored switches and logs the same lines, so the log is emptied to
    // leave only what the operation writes.
    game.log().clear();
    (menu.*wanted.operation)();
    EXPECT_EQ(game.prefs().get_int(wanted.key), wanted.stored) << wanted.key << " after " << wanted.name;
    EXPECT_TRUE(image_on(menu.*wanted.shown)) << wanted.name << " should show its picture";
    EXPECT_FALSE(image_on(menu.*wanted.hidden)) << wanted.name << " should hide the other picture";
    EXPECT_TRUE(game.log().contains(wanted.log_line));
}

// For vibration the names run opposite to the stored value: VibrationOff stores 0, logs "Vibration
// On Func Called" and shows VibrationOnImage, just as SoundOn does for its own key. Pairing these
// rows by name would turn the expectations round.
INSTANTIATE_TEST_SUITE_P(
    Operations, MenuSwitch,
    testing::Values(
        SwitchCase{"SoundOn", &M::SoundOn, keys::Sound, 0, "Sound On Func Called", &M::SoundOnImage, &M::SoundOffImage},
        SwitchCase{"SoundOff", &M::SoundOff, keys::Sound, 1, "Sound Off Func Called", &M::SoundOffImage, &M::SoundOnImage},
        SwitchCase{"MusicOn", &M::MusicOn, keys::Music, 0, "Music On Func Called", &M::MusicOnImage, &M::MusicOffImage},
        SwitchCase{"MusicOff", &M::MusicOff, keys::Music, 1, "Music off Func Called", &M::MusicOffImage, &M::MusicOnImage},
        // The vibration operations are named for the state they leave.
        SwitchCase{"VibrationOff", &M::VibrationOff, keys::Vibrate, 0, "Vibration On Func Called", &M::VibrationOnImage,
                   &M::VibrationOffImage},
        SwitchCase{"VibrationOn", &M::VibrationOn, keys::Vibrate, 1, "Vibration off Func Called", &M::VibrationOffImage,
                   &M::VibrationOnImage},
        SwitchCase{"GhostsOn", &M::GhostsOn, keys::Ghosts, 0, "Ghosts On", &M::GhostsOnImage, &M::GhostsOffImage},
        SwitchCase{"GhostsOff", &M::GhostsOff, keys::Ghosts, 1, "Ghosts Off", &M::GhostsOffImage, &M::GhostsOnImage}),
    harness::NamedCase());

// Lets a check read a source in one expression. The reference must be set, since it is
// dereferenced after the check whatever the result.
engine::AudioSource& source(const engine::Ref<engine::AudioSource>& ref) {
    EXPECT_TRUE(ref);
    return *ref.get();
}

TEST(MenuSwitchSources, SoundOffMutesTheEffectsButNotNextBackAndSoundOnBringsThemBack) {
    MenuGame game;
    game.step_frames(1);
    M& menu = game.menu();
    engine::AudioSystem& audio = game.engine().require<engine::AudioSystem>();
    // Paused up front so that both halves can be told apart: SoundOff must leave the pause in
    // place, and SoundOn must lift it.
    audio.set_listener_paused(true);
    menu.SoundOff();
    // The loop goes over addresses of the menu's fields, which avoids copying the references into
    // the list.
    for (const auto* effect : {&menu.TapSound, &menu.BikeSelectSound, &menu.ChangeBikeSound}) EXPECT_TRUE(source(*effect).mute());
    EXPECT_FALSE(source(menu.NextBack).mute()) << "the page sound is never muted by the switches";
    EXPECT_TRUE(audio.listener_paused()) << "switching sound off leaves the listener alone";
    menu.SoundOn();
    for (const auto* effect : {&menu.TapSound, &menu.BikeSelectSound, &menu.ChangeBikeSound}) EXPECT_FALSE(source(*effect).mute());
    EXPECT_FALSE(audio.listener_paused());
    EXPECT_EQ(audio.listener_volume(), 1.0f);
}

TEST(MenuSwitchSources, MusicOffStopsTheMenuMusicAndFreesTheEffectsFromTheListener) {
    MenuGame game;
    game.step_frames(1);
    M& menu = game.menu();
    // Confirms the starting state, without which the stopped music below would prove nothing about
    // MusicOff.
    EXPECT_TRUE(source(menu.LobbySound).is_playing()) << "a fresh menu with music on plays it";
    menu.MusicOff();
    EXPECT_FALSE(source(menu.LobbySound).is_playing());
    // Stopping is not enough: the source is also disabled and loses its play-on-start flag, and
    // MusicOn has to undo this for the music to play again.
    EXPECT_FALSE(source(menu.LobbySound).enabled());
    EXPECT_FALSE(source(menu.LobbySound).play_on_start());
    // With sound on, a paused or silenced listener afterwards does not reach the effects.
    for (const auto* effect : {&menu.TapSound, &menu.BikeSelectSound, &menu.ChangeBikeSound}) {
        EXPECT_TRUE(source(*effect).ignore_listener_pause());
        EXPECT_TRUE(source(*effect).ignore_listener_volume());
    }
    menu.MusicOn();
    EXPECT_TRUE(source(menu.LobbySound).is_playing());
    EXPECT_TRUE(source(menu.LobbySound).play_on_start());
}

TEST(MenuSwitchSources, MusicOffWithSoundOffMutesTheEffects) {
    MenuGameOptions options;
    options.store = [](platform::PreferencesStore& store) {
        MenuGameOptions::returning_player(store);
        // Stores sound as off, which selects the other branch of MusicOff from the one in the test
        // above.
        store.set_int(keys::Sound, 1);
    };
    MenuGame game(options);
    game.step_frames(1);
    M& menu = game.menu();
    // Unmuted by hand because the creation has already applied the stored sound-off, so a mute
    // found afterwards is the work of MusicOff.
    for (const auto* effect : {&menu.TapSound, &menu.BikeSelectSound, &menu.ChangeBikeSound}) source(*effect).set_mute(false);
    menu.MusicOff();
    for (const auto* effect : {&menu.TapSound, &menu.BikeSelectSound, &menu.ChangeBikeSound}) {
        EXPECT_TRUE(source(*effect).mute());
        // With sound off the effects are muted and stay subject to the listener's pause, whereas
        // with sound on they are set to ignore it.
        EXPECT_FALSE(source(*effect).ignore_listener_pause());
    }
}

// One value stored under all four switch keys, with the log line expected from each switch. A null
// line means that neither operation of that switch may run.
struct CreationCase {
    const char* name;
    int stored;
    /// The log line of the operation the creation should run, or none.
    const char* sound_line;
    const char* music_line;
    const char* vibration_line;
    const char* ghost_line;
};

class MenuCreation : public testing::TestWithParam<CreationCase> {};

TEST_P(MenuCreation, AppliesEachStoredSwitchOnlyForZeroOrOne) {
    const CreationCase& wanted = GetParam();
    MenuGameOptions options;
    options.store = [&](platform::PreferencesStore& store) {
        MenuGameOptions::returning_player(store);
        for (const std::string_view key : {keys::Sound, keys::Music, keys::Vibrate, keys::Ghosts}) {
            store.set_int(key, wanted.stored);
        }
    };
    MenuGame game(options);
    game.step_frames(1);
    // All eight lines are looked for, so an operation that should not have run fails the test as
    // well as one that is missing. For AllOn, four must be present and four absent.
    const char* every_line[] = {"Sound On Func Called", "Sound Off Func Called", "Music On Func Called",
                                "Music off Func Called", "Vibration On Func Called", "Vibration off Func Called",
                                "Ghosts On", "Ghosts Off"};
    for (const char* line : every_line) {
        // The null test comes first because comparing a std::string with a null pointer is
        // undefined. The std::string is needed because comparing two char pointers would compare
        // addresses and not text.
        const bool expected = (wanted.sound_line && std::string(line) == wanted.sound_line) ||
                              (wanted.music_line && std::string(line) == wanted.music_line) ||
                              (wanted.vibration_line && std::string(line) == wanted.vibration_line) ||
                              (wanted.ghost_line && std::string(line) == wanted.ghost_line);
        EXPECT_EQ(game.log().contains(line), expected) << line << " with every switch stored as " << wanted.stored;
    }
    // An out-of-range value is not corrected either: a stored 7 is still 7 after the start.
    for (const std::string_view key : {keys::Sound, keys::Music, keys::Vibrate, keys::Ghosts}) {
        EXPECT_EQ(game.prefs().get_int(key), wanted.stored) << key << " is rewritten only with its own value";
    }
    M& menu = game.menu();
    if (wanted.stored == 7) {
        // Neither operation ran: the pictures and the music are as the scene placed them.
        EXPECT_TRUE(image_on(menu.SoundOnImage));
        EXPECT_FALSE(image_on(menu.SoundOffImage));
        // Shows that the menu music is started by the music operation and not by the scene, as
        // nothing plays when the operation is skipped.
        EXPECT_FALSE(source(menu.LobbySound).is_playing());
        EXPECT_FALSE(source(menu.TapSound).mute());
    }
}

INSTANTIATE_TEST_SUITE_P(StoredValues, MenuCreation,
                         testing::Values(CreationCase{"AllOn", 0, "Sound On Func Called", "Music On Func Called",
                                                      "Vibration On Func Called", "Ghosts On"},
                                         CreationCase{"AllOff", 1, "Sound Off Func Called", "Music off Func Called",
                                                      "Vibration off Func Called", "Ghosts Off"},
                                         CreationCase{"NeitherZeroNorOne", 7, nullptr, nullptr, nullptr, nullptr}),
                         harness::NamedCase());

TEST(MenuSettingsPanel, ItsPadsTurnEachSwitchTheOtherWay) {
    MenuGame game;
    game.step_frames(1);
    // The pads belong to the settings panel, so it has to be open before they are tapped.
    game.tap("SettingsButton");
    // Pairs a pad's button name with the store key it flips.
    struct Pad {
        const char* button;
        std::string_view key;
    } pads[] = {{"SoundButton", keys::Sound},
                {"MusicButton", keys::Music},
                {"VibrationButton", keys::Vibrate},
                {"GhostsButton", keys::Ghosts}};
    // Each pad must find its switch on, stored as 0. Two taps take it to 1 and back to 0, so the
    // loop ends with the switches as they began.
    for (const Pad& pad : pads) {
        game.tap(pad.button);
        EXPECT_EQ(game.prefs().get_int(pad.key), 1) << pad.button << " turns its switch off";
        game.tap(pad.button);
        EXPECT_EQ(game.prefs().get_int(pad.key), 0) << pad.button << " turns it on again";
    }
    // The last vibration tap left the switch on, so its on picture must be the one showing.
    EXPECT_TRUE(image_on(game.menu().VibrationOnImage));
    game.tap("SettingsCloseButton");
    EXPECT_EQ(game.find("SettingsPanel"), nullptr);
}

}  // namespace
}  // namespace game
