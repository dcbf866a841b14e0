/*
 * Follows the advert manager from its creation through the first loads of both networks, the
 * retries of an offline launch, the main-menu load and the app-open advert, and checks that a
 * second set of manager objects removes itself. The configure hook reaches the manager before its
 * first loads, so ids, scenes and the connection are set there. Tests that let the start-up
 * routine run on set stay_in_scene to false and register "MainMenu". Timed tests step to just
 * before and just after a deadline, and the steps add up from the start of the test.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/ad_game.h"

namespace game {
namespace {

using platform::PrimoAds;
using testing::AdFormat;
using testing::AdGame;
using testing::AdGameOptions;

TEST(AdStartUp, FirstLoadsFollowTheInitialisationInTheirOrder) {
    AdGameOptions options;
    // Each id has its own text, so the history below shows the order of the loads and also which
    // member each id came from.
    options.configure = [](MobAdsNetwork& ads) {
        ads.DualBannerUsed = true;
        ads.Primo_BannerB1 = "b1";
        ads.Primo_BannerB2 = "b2";
        ads.Primo_CustomBanner = "custom";
        ads.Primo_Interstitial1 = "interstitial";
        ads.Primo_Rewarded = "rewarded";
        ads.Primo_RewardedInterstitial = "rewarded-interstitial";
        ads.PrimoAppOpen = "app-open";
    };
    AdGame game(options);

    EXPECT_TRUE(game.ads().initialized);
    EXPECT_TRUE(game.app.primo().raises_ad_events_on_main_thread());
    // Compares the whole history, so an extra, missing or moved load fails. With the dual banner
    // on, "b1" and "b2" are separate loads ahead of the custom banner, which makes seven.
    EXPECT_EQ(game.app.primo().load_history(), (std::vector<PrimoAds::LoadRecord>{
                                                    {AdFormat::banner, "b1"},
                                                    {AdFormat::banner, "b2"},
                                                    {AdFormat::banner, "custom"},
                                                    {AdFormat::interstitial, "interstitial"},
                                                    {AdFormat::rewarded, "rewarded"},
                                                    {AdFormat::rewarded_interstitial, "rewarded-interstitial"},
                                                    {AdFormat::app_open, "app-open"},
                                                }));
    EXPECT_EQ(game.app.secundo().load_history(), (std::vector<std::string>{"Interstitial_Android", "Rewarded_Android"}))
        << "the secondary network loads both placements once it has initialised";
    EXPECT_EQ(game.app.secundo().game_id(), game.ads().SecundoIdAndroid);
    EXPECT_TRUE(game.app.log().contains("SecundoAds OnInitializationComplete"));
}

TEST(AdStartUp, OfflineLaunchRetriesEveryFiveSecondsAndOpensTheMenuOnce) {
    int menu_loads = 0;
    AdGameOptions options;
    options.stay_in_scene = false;
    options.configure = [&menu_loads](MobAdsNetwork& ads) {
        // Registered before the manager starts, as the menu is loaded by name later. The builder
        // only counts, so menu_loads is the number of times the menu was opened.
        ads.engine().scenes().add("MainMenu", 1, [&menu_loads](engine::Engine&) { ++menu_loads; });
        // Offline from the outset, so the very first InitializeAds already finds no connection.
        ads.engine().module<platform::DeviceServices>()->set_internet_reachable(false);
    };
    AdGame game(options);
    EXPECT_FALSE(game.ads().initialized);
    // The two flags differ: initialized means that the networks were set up, while
    // initializedCalled is set as long as a retry is pending and clear again once one succeeds.
    EXPECT_TRUE(game.ads().initializedCalled) << "a retry waits";

    game.app.step_seconds(5.4);
    EXPECT_EQ(menu_loads, 0);
    game.app.step_seconds(0.2);
    EXPECT_EQ(menu_loads, 1) << "the menu opens 5.5 s after the first InitializeAds, online or not";
    EXPECT_FALSE(game.app.primo().initialized()) << "the 5 s retry found the device still offline";

    // Coming online starts nothing by itself. The manager looks at the connection again when the
    // next retry is due.
    game.app.device().set_internet_reachable(true);
    game.app.step_seconds(4.3);  // up to 9.9 s
    EXPECT_FALSE(game.ads().initialized) << "nothing happens between retries";
    game.app.step_seconds(0.2);
    EXPECT_TRUE(game.ads().initialized) << "the retry at 10 s finds the device online";
    EXPECT_FALSE(game.ads().initializedCalled);
    EXPECT_EQ(game.app.primo().waiting_loads(AdFormat::interstitial), 1u);

    game.app.step_seconds(10.0);
    EXPECT_EQ(menu_loads, 1) << "later InitializeAds calls never open the menu again";
    // These references turn false once their object is destroyed, so a true value shows that the
    // object survived the scene change.
    EXPECT_TRUE(game.objects.ads) << "the manager persists into the menu";
    EXPECT_TRUE(game.objects.connection && game.objects.analytics && game.objects.consent);
}

TEST(AdStartUp, StartUpRoutineShowsALoadedAppOpenAdvertAfterFourSeconds) {
    AdGameOptions options;
    options.stay_in_scene = false;
    // The menu is registered although the test ends at about 4.1 s, before the 5.5 s at which the
    // menu would open.
    options.configure = [](MobAdsNetwork& ads) { ads.engine().scenes().add("MainMenu", 1, [](engine::Engine&) {}); };
    AdGame game(options);
    // Answered at once, so that the advert is ready when the routine looks for it.
    game.answer(AdFormat::app_open);

    game.app.step_seconds(3.9);
    EXPECT_FALSE(game.app.screen().full_screen_showing());
    game.app.step_seconds(0.2);
    EXPECT_TRUE(game.app.screen().full_screen_showing());
    EXPECT_TRUE(game.ads().isAppOpenRunning);
}

TEST(AdStartUp, ADuplicateSetDestroysItselfAndTheFirstStays) {
    AdGame game;
    const AdAndAnalyticsObjects duplicate = create_ad_and_analytics_objects(game.app.engine());
    // One frame gives the duplicates time to start, find the first set and destroy themselves.
    game.app.step_frames(1);

    EXPECT_FALSE(duplicate.ads);
    EXPECT_FALSE(duplicate.consent) << "the consent object goes with its manager";
    EXPECT_FALSE(duplicate.connection);
    EXPECT_FALSE(duplicate.analytics);
    EXPECT_EQ(MobAdsNetwork::instance, game.objects.ads);
    EXPECT_EQ(LumenConnection::instance, game.objects.connection);
    EXPECT_EQ(LumenAnalytics::instance, game.objects.analytics);
    // Six here against the seven of the first test, which turns the dual banner on. Loads by the
    // duplicate would have raised the number.
    EXPECT_EQ(game.app.primo().load_history().size(), 6u) << "the duplicate started no loads of its own";
}

TEST(AdStartUp, RateUsOpensTheStorePage) {
    AdGame game;
    // A market address is opened by the store app on Android.
    game.ads().RateUs();
    EXPECT_EQ(game.app.device().opened_urls(), std::vector<std::string>{"market://details?id=com.nocturne.stunts"});
}

}  // namespace
}  // namespace game
