// The ways out of the garage: waits, loading pictures, adverts, the stored
// bike and level-selection flag, the bike event and the menu panel they open;
// the switches and the quit event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"
#include "game/garage/purchasing_selection.h"
#include "game/menu/main_menu_game.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/garage_game.h"

namespace game {
namespace {

using harness::GarageGame;
using harness::GarageGameOptions;

bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

// The first part of a row says how the garage is left and in what state, the rest what must follow
// from `wait_seconds` on.
struct WayOut {
    const char* name;
    /// The button pressed; empty for an operation that no button of this garage uses.
    const char* button;
    // Used only when `button` is empty; the rows that press a button leave it null.
    void (PurchasingSelection::*operation)();
    bool internet;
    /// Forward presses before leaving; bike 1 is owned, bike 2 is not.
    int bike;
    // The bike in the store before leaving. It differs from `bike` in every row, so the old and
    // the new value cannot be mistaken for each other.
    int stored_bike;
    // Time from the press to the menu's load, held to a tenth of a second on either side.
    double wait_seconds;
    // Chooses which of the two loading pictures is expected; exactly one of them shows.
    bool advert_picture;
    // Whether an advert covers the menu once it has loaded. Asking for one is not enough: the
    // offline Continue row expects none.
    bool interstitial;
    bool level_selection;
    // The first digit after the underscore is the stored bike, not the one on show: leaving on
    // bike 0 with bike 2 stored gives BikeSelected_21.
    const char* event;
};

class GarageWayOut : public testing::TestWithParam<WayOut> {};

TEST_P(GarageWayOut, StoresTheBikeOnShowAndOpensTheMenuWhereItLeads) {
    const WayOut& way = GetParam();
    GarageGameOptions options;
    options.internet = way.internet;
    options.store = [&](platform::PreferencesStore& store) {
        store.set_int(keys::PrivacyPolicy, 1);
        store.set_int(keys::indexed(keys::UnlockBike, 1), 1);
        store.set_int(keys::SaveBikeValue, way.stored_bike);
    };
    GarageGame game(options);
    // Gives the adverts time to load, so that a way out that shows one has it ready.
    game.step_seconds(1.0);
    for (int press = 0; press < way.bike; ++press) game.tap("ForwardArrow");
    PurchasingSelection& garage = game.garage();
    MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
    // Hidden first, so that the Show expected after the press can only come from the way out
    // itself.
    ads.HideCustomBanner();
    engine::Scenes& scenes = game.engine().scenes();
    // Counting loads rather than looking only at the scene's name also catches a second load of
    // the same scene.
    const int loads = scenes.loads_completed();

    if (std::string(way.button).empty()) {
        (garage.*way.operation)();
    } else {
        game.tap(way.button);
    }
    // Read directly after the press, with no step by the test in between: the loading screen
    // belongs to the press and not to the wait.
    EXPECT_TRUE(shown(garage.LoadingScreenPanel));
    EXPECT_EQ(shown(garage.LoadingAdImage), way.advert_picture);
    EXPECT_EQ(shown(garage.LoadingImage), !way.advert_picture);
    EXPECT_EQ(ads.statusCustomBanner, BannerStatus::Show) << "the medium rectangle shows while the screen waits";

    // For a wait of 3 seconds the first look comes at 2.9 and the second at 3.1, so a load that is
    // too early fails as surely as one that is too late.
    game.step_seconds(way.wait_seconds - 0.1);
    EXPECT_EQ(scenes.loads_completed(), loads) << "nothing loads before the wait is over";
    game.step_seconds(0.2);
    ASSERT_EQ(scenes.loads_completed(), loads + 1);
    EXPECT_EQ(scenes.active_name(), "MainMenu");
    EXPECT_EQ(game.ads().screen.full_screen_showing(), way.interstitial);
    const std::vector<std::string> names = game.event_names();
    EXPECT_NE(std::find(names.begin(), names.end(), way.event), names.end())
        << "the bike event names the bike stored before";
    // This holds for a bike that is not owned as well: the Back row leaves on the locked bike 2
    // and expects 2.
    EXPECT_EQ(game.prefs().get_int(keys::SaveBikeValue), way.bike) << "every way out stores the bike on show";
    EXPECT_TRUE(game.log().contains(std::to_string(way.bike) + " : Bike Number"));
    EXPECT_EQ(ads.statusCustomBanner, BannerStatus::Hide);

    // The advert is closed before the menu's panels are looked at, and the frames after it let the
    // menu act on the stored flag.
    if (game.ads().screen.full_screen_showing()) game.close_advert();
    game.step_frames(2);
    const MainMenuGame* menu = MainMenuGame::Instance.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shown(menu->LevelSelection), way.level_selection);
    EXPECT_EQ(shown(menu->LobbyPanel), !way.level_selection);
    // Back at 0 although Continue led to level selection, so the choice does not carry over to the
    // next time the menu opens.
    EXPECT_EQ(game.prefs().get_int(keys::LevelSelection), 0) << "the menu takes the flag once";
}

// The long wait of 3 seconds goes with the advert picture and the short one of 2 with the plain
// picture. BackToLobby picks between them by the connection, and only the Continue rows end in
// level selection.
INSTANTIATE_TEST_SUITE_P(
    Ways, GarageWayOut,
    testing::Values(
        WayOut{"ContinueOnline", "BikeSelectButton", nullptr, true, 1, 0, 3.0, true, true, true, "BikeSelected_01"},
        // Continue does not test the connection: offline it waits as long and still asks for its advert.
        WayOut{"ContinueOffline", "BikeSelectButton", nullptr, false, 0, 2, 3.0, true, false, true, "BikeSelected_21"},
        WayOut{"BackWithABikeNotOwned", "BackButton", nullptr, true, 2, 1, 2.0, false, false, false, "BikeSelected_11"},
        WayOut{"BackToLobbyOnline", "", &PurchasingSelection::BackToLobby, true, 1, 0, 3.0, true, true, false,
               "BikeSelected_01"},
        WayOut{"BackToLobbyOffline", "", &PurchasingSelection::BackToLobby, false, 1, 0, 2.0, false, false, false,
               "BikeSelected_01"}),
    harness::NamedCase());

struct SwitchCase {
    const char* name;
    const char* button;
    std::string_view key;
    const char* log_line;
};

// The stored values read the other way round from what one may expect: 1 is off and 0 is on.
class GarageSwitch : public testing::TestWithParam<SwitchCase> {};

// The first tap on a fresh store writes 1, so a switch that was never set counts as on; the second
// tap must bring it back to 0.
TEST_P(GarageSwitch, TurnsItsStoredSwitchOffAndOnAgain) {
    const SwitchCase& wanted = GetParam();
    GarageGame game;
    game.step_frames(1);
    game.tap(wanted.button);
    EXPECT_EQ(game.prefs().get_int(wanted.key), 1);
    EXPECT_TRUE(game.log().contains(wanted.log_line));
    game.tap(wanted.button);
    EXPECT_EQ(game.prefs().get_int(wanted.key), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, GarageSwitch,
                         testing::Values(SwitchCase{"Sound", "SoundButton", keys::Sound, "Sound Off Func Called"},
                                         SwitchCase{"Music", "MusicButton", keys::Music, "Music off Func Called"},
                                         SwitchCase{"Vibration", "VibrationButton", keys::Vibrate,
                                                    "Vibration off Func Called"}),
                         harness::NamedCase());

TEST(GarageSwitch, SoundOffMutesTheArrowsAndTheBackSoundToo) {
    GarageGameOptions options;
    // Stored before the garage opens, so the muting has to come from the saved value and not from
    // a press.
    options.store = [](platform::PreferencesStore& store) { store.set_int(keys::Sound, 1); };
    GarageGame game(options);
    game.step_frames(1);
    const PurchasingSelection& garage = game.garage();
    // The list holds addresses, which lets one loop go over the garage's own members without
    // copying them.
    for (const auto* source :
         {&garage.NextBack, &garage.TapSound, &garage.BikeSelectSound, &garage.ChangeBikeSound, &garage.Arrow}) {
        EXPECT_TRUE((*source)->mute());
    }
    EXPECT_FALSE(garage.LobbySound->mute()) << "the music has its own switch";
}

TEST(GarageQuit, ReportsTheGarageAsThePlaceOfTheQuit) {
    GarageGame game;
    game.step_frames(1);
    // The handler is called by hand, so the game is still there afterwards and its events can be
    // read.
    game.garage().on_app_quit();
    const std::vector<std::string> names = game.event_names();
    EXPECT_NE(std::find(names.begin(), names.end(), "BikeSelection_GameQuit"), names.end());
}

}  // namespace
}  // namespace game
