// The four ways out of the menu, with their waits, loading pictures, adverts
// and scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ads/mob_ads_network.h"
#include "game/menu/main_menu_game.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/menu_game.h"

namespace game {
namespace {

using harness::MenuGame;
using harness::MenuGameOptions;

// Drives a whole menu game by taps and simulated time and checks how a player leaves the menu. The
// parameterized test seeds the store, opens the lobby or the level selection, taps one button,
// then looks just before and just after the wait, so one row fixes both the loading screen and the
// scene that follows. Entries and the banner are put into a known state before the tap, so that
// later values can only come from the way out. The second test taps the link buttons and compares
// the addresses the device was asked to open.
bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

struct WayOut {
    const char* name;
    bool internet;
    /// Pressed on the level selection (after marking level index 2), else on the lobby.
    bool from_level_selection;
    const char* button;
    double wait_seconds;
    const char* scene;
    bool advert_picture;
    bool interstitial;
    /// The level and bike entries are written on the way.
    bool writes_choice;
};

class MenuWayOut : public testing::TestWithParam<WayOut> {};

TEST_P(MenuWayOut, WaitsShowsTheLoadingScreenAsksForItsAdvertAndLoadsItsScene) {
    const WayOut& way = GetParam();
    MenuGameOptions options;
    options.internet = way.internet;
    options.store = [&](platform::PreferencesStore& store) {
        MenuGameOptions::returning_player(store);
        store.set_int(keys::UnlockLevelValue, 5);
        store.set_int(keys::SaveLevelValue, 9);
        store.set_int(keys::SaveBikeValue, 1);
        // A stored 1 makes the menu open on the level selection, where the level, select and back
        // buttons of these rows are.
        if (way.from_level_selection) store.set_int(keys::LevelSelection, 1);
    };
    MenuGame game(options);
    game.step_frames(1);
    MainMenuGame& menu = game.menu();
    MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
    if (way.from_level_selection) {
        // The button names count from one and the stored level from zero, so LevelButton3 marks
        // index 2, the value expected at the end.
        game.tap("LevelButton3");
        // Back leaves the level choice alone: the stored entries are put back to tell.
        if (!way.writes_choice) game.prefs().set_int(keys::SaveLevelValue, 9);
    }
    // The menu started with bike 1. Storing 0 now tells the cases apart: a way that writes the
    // choice brings 1 back, the others leave 0.
    game.prefs().set_int(keys::SaveBikeValue, 0);
    // Hidden first, so that the Show status checked after the tap must come from the tap.
    ads.HideCustomBanner();
    // The count doubles as the index of the first event reported after this point.
    const std::size_t events_before = game.events().size();
    engine::Scenes& scenes = game.engine().scenes();
    const int loads = scenes.loads_completed();

    game.tap(way.button);
    EXPECT_TRUE(shown(menu.LoadingScreenPanel));
    EXPECT_EQ(shown(menu.LoadingAdImage), way.advert_picture);
    EXPECT_EQ(shown(menu.LoadingImage), !way.advert_picture);
    EXPECT_EQ(ads.statusCustomBanner, BannerStatus::Show) << "the medium rectangle shows while the screen waits";
    if (std::string(way.button) == "PlayButton") {
        // Stops the test before the next line could index past the end of the events.
        ASSERT_GT(game.events().size(), events_before);
        EXPECT_EQ(game.events()[events_before].name, "PlayBtnPressed") << "the play event comes first";
    }

    // The two steps bracket the wait: for 2.0 seconds the checks run at 1.9, with nothing loaded,
    // and at 2.1, with exactly one more load.
    game.step_seconds(way.wait_seconds - 0.1);
    EXPECT_EQ(scenes.loads_completed(), loads) << "nothing loads before the wait is over";
    EXPECT_FALSE(game.ads().screen.full_screen_showing());
    game.step_seconds(0.2);
    ASSERT_EQ(scenes.loads_completed(), loads + 1);
    EXPECT_EQ(scenes.active_name(), way.scene);
    EXPECT_EQ(game.ads().screen.full_screen_showing(), way.interstitial);
    EXPECT_EQ(ads.interstitialAdLocation, way.interstitial ? "LevelSelection" : "");
    EXPECT_EQ(ads.statusCustomBanner, BannerStatus::Hide) << "the standard banner takes over as the scene changes";
    EXPECT_EQ(ads.statusBannerB1, BannerStatus::Show);
    EXPECT_EQ(game.prefs().get_int(keys::SaveLevelValue), way.writes_choice ? 2 : 9);
    EXPECT_EQ(game.prefs().get_int(keys::SaveBikeValue), way.writes_choice ? 1 : 0);
    if (way.writes_choice) {
        EXPECT_EQ(MainMenuGame::WhichLevelLoad, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MenuWayOut,
    testing::Values(WayOut{"PlayOnline", true, false, "PlayButton", 2.0, "Bike Selection", false, false, false},
                    WayOut{"ConfirmOnline", true, true, "SelectButton", 3.0, "Nocturne", true, true, true},
                    WayOut{"ConfirmOffline", false, true, "SelectButton", 2.0, "Nocturne", false, false, true},
                    WayOut{"BackOnline", true, true, "LevelSelectionBackButton", 2.0, "Bike Selection", false, false,
                           false}),
    harness::NamedCase());

TEST(MenuLinks, EachOpensItsTargetThroughTheDeviceAndRateUsReportsFirst) {
    MenuGame game;
    game.step_frames(1);
    MobAdsNetwork::instance->PackageName = "com.example.nocturne";
    // Taps run in the order of the expected list, because the opened addresses are compared in
    // sequence.
    for (const char* button : {"MoreGamesButton", "WebSiteButton", "RateUsButton"}) game.tap(button);
    // Opens the notice that holds the read button and no address itself, so five taps give four
    // entries.
    game.tap("PrivacyButton");
    game.tap("ReadPolicyButton");
    const MainMenuGame& menu = game.menu();
    const std::vector<std::string> expected{menu.MoreGamesLink, menu.WebSiteLink, "market://details?id=com.example.nocturne",
                                            menu.PrivacyPolicyLink};
    EXPECT_EQ(game.device().opened_urls(), expected);
    // The list is mostly built from the menu's own fields, so two empty links would compare equal
    // without this check.
    for (const std::string& link : expected) EXPECT_FALSE(link.empty());
    const std::vector<std::string> names = game.event_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "MainMenu_RateUsBtnPressed"), 1);
}

}  // namespace
}  // namespace game
