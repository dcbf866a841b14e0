/*
 * Plays the start-up scene from launch to the main menu for each state of consent: asked and
 * given, stored from an earlier run, refused, and offline. Each test steps the game's clock and
 * watches the scene name, the consent service and the ad screen. Consent starts the ad networks,
 * the app-open advert follows 4 s later and the menu 1.5 s after that; without consent the menu
 * comes with no advert. The first test goes on into a level to show that the analytics outlive the
 * scene change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"
#include "game/menu/main_menu_game.h"
#include "game/scene_refs.h"
#include "platform/ads/ad_screen.h"
#include "tests/support/startup_game.h"

namespace {

using harness::StartUpGame;
using harness::StartUpGameOptions;
using platform::ConsentStatus;

// Compares the event's name only; its fields are left to the caller.
bool sent(const StartUpGame& game, std::string_view name) {
    return std::any_of(game.events().begin(), game.events().end(),
                       [&](const platform::AnalyticsEvent& event) { return event.name == name; });
}

TEST(StartUpScene, AFirstStartAsksForConsentShowsTheAppOpenAdvertAndOpensTheMenu) {
    StartUpGame game;
    game.step_frames(1);
    EXPECT_TRUE(game.find("SplashTitle") && game.find("SplashSpinner")) << "a splash while the start-up works";
    EXPECT_EQ(game.scene(), "StartUp");

    ASSERT_TRUE(game.step_until([&] { return game.phone().consent.form_showing(); }, 1.0))
        << "a fresh install shows the consent form";
    // Long enough for the 1.5 s step to the menu to have passed, had the start-up not been held by
    // the form.
    game.step_seconds(3.0);
    EXPECT_EQ(game.scene(), "StartUp") << "the start-up waits for the player";
    EXPECT_FALSE(game.phone().ads.primo.initialized()) << "no network starts before consent";
    ASSERT_TRUE(game.click("ConsentAgreeButton"));

    // The limit leaves half a second over the 4 s wait.
    ASSERT_TRUE(game.step_until([&] { return game.phone().ads.screen.full_screen_showing(); }, 4.5))
        << "the app-open advert comes 4 s after the networks start";
    EXPECT_EQ(game.phone().ads.screen.full_screen()->kind, "App open");
    EXPECT_EQ(game.scene(), "StartUp");
    ASSERT_TRUE(game.step_until([&] { return game.scene() == "MainMenu"; }, 1.6)) << "1.5 s later, the menu";

    ASSERT_TRUE(game.click("AdCloseButton")) << "the advert stays over the menu until the player closes it";
    game.step_frames(2);
    EXPECT_TRUE(sent(game, "Primo_OpenApp_Displayed"));
    EXPECT_EQ(game.phone().consent.consent_status(), ConsentStatus::obtained);
    EXPECT_TRUE(game::MobAdsNetwork::instance && game::LumenAnalytics::instance) << "they persist into the menu";
    EXPECT_FALSE(game.find("SplashTitle")) << "the splash went with its scene";

    // The persistent facade goes on reporting: the first level, confirmed on the menu's level selection,
    // reports its start.
    ASSERT_TRUE(game::MainMenuGame::Instance);
    // Opens the level selection directly instead of going through the menu's play button.
    game::set_active(game::MainMenuGame::Instance->LevelSelection, true);
    game.step_frames(1);  // the paged scroller lays its pages out as it starts
    ASSERT_TRUE(game.click("LevelButton1"));
    // LevelButton1 only marks the level; SelectButton confirms it and starts the load.
    ASSERT_TRUE(game.click("SelectButton"));
    ASSERT_TRUE(game.step_until([&] { return game.scene() == "Nocturne"; }, 3.5));
    game.step_frames(2);
    // Both the level number and the state are compared, so another level or another state of the
    // same level does not pass.
    EXPECT_TRUE(std::any_of(game.events().begin(), game.events().end(), [](const platform::AnalyticsEvent& event) {
        return event.name == "Level" && event.fields.size() == 2 && event.fields[0].second == "1" &&
               event.fields[1].second == "Started";
    })) << "the level start \"1\" goes to the analytics service";
}

// The press and the release each get a frame of their own, so the game sees a complete key stroke
// before the next one.
void press(StartUpGame& game, engine::Key key) {
    game.input().queue(engine::KeyInput{key, true});
    game.step_frames(1);
    game.input().queue(engine::KeyInput{key, false});
    game.step_frames(1);
}

// A desktop player without a mouse: the arrows frame the form's buttons and Enter answers it,
// then closes the app-open advert.
TEST(StartUpScene, TheKeysAnswerTheFormAndCloseTheAppOpenAdvert) {
    StartUpGame game;
    ASSERT_TRUE(game.step_until([&] { return game.phone().consent.form_showing(); }, 1.0));
    // The first arrow only brings the frame onto the form; the second moves it to the button on
    // the right.
    press(game, engine::Key::down);
    press(game, engine::Key::right);
    press(game, engine::Key::enter);
    EXPECT_EQ(game.phone().consent.consent_status(), ConsentStatus::obtained) << "Consent is to the right";

    ASSERT_TRUE(game.step_until([&] { return game.phone().ads.screen.full_screen_showing(); }, 4.5));
    // No arrow comes before Enter here, so this passes only if the close button already has the
    // frame when the advert appears.
    press(game, engine::Key::enter);
    EXPECT_FALSE(game.phone().ads.screen.full_screen_showing()) << "Enter presses the advert's close, framed at once";
}

TEST(StartUpScene, ASecondStartSkipsTheFormAndOpensTheMenuAfterFiveAndAHalfSeconds) {
    StartUpGameOptions options;
    options.phone.stored_consent = ConsentStatus::obtained;
    StartUpGame game(options);
    // The menu is due at 4 + 1.5 = 5.5 s, so the scene is checked at 5.45 s and again at 5.55 s.
    game.step_seconds(5.45);
    EXPECT_EQ(game.scene(), "StartUp");
    EXPECT_FALSE(game.log().contains("Consent form shown"));
    EXPECT_TRUE(game.phone().ads.primo.initialized()) << "stored consent starts the networks at once";
    game.step_seconds(0.1);
    EXPECT_EQ(game.scene(), "MainMenu");
    EXPECT_TRUE(game.phone().ads.screen.full_screen_showing()) << "the app-open advert, loaded meanwhile";
}

TEST(StartUpScene, RefusingOpensTheMenuWithoutAdverts) {
    StartUpGame game;
    ASSERT_TRUE(game.step_until([&] { return game.phone().consent.form_showing(); }, 1.0));
    ASSERT_TRUE(game.click("ConsentRefuseButton"));
    // The same bracket round 1.5 s, counted from the refusal: still in the start-up at 1.45 s, in
    // the menu at 1.55 s.
    game.step_seconds(1.45);
    EXPECT_EQ(game.scene(), "StartUp");
    game.step_seconds(0.1);
    EXPECT_EQ(game.scene(), "MainMenu") << "1.5 s after the consent step";
    // Longer than the 4 s after which an advert would follow the start of the networks, so a late
    // start would show here.
    game.step_seconds(6.0);
    EXPECT_FALSE(game.phone().ads.primo.initialized());
    EXPECT_EQ(game.phone().consent.consent_status(), ConsentStatus::required) << "asked again next time";

    // Later in the run the scenes ask for adverts as usual; without consent none is requested.
    game::MobAdsNetwork& ads = *game::MobAdsNetwork::instance;
    // Each kind of advert is asked for twice, a second apart, so a request that the first call
    // merely put off would also be seen.
    for (int i = 0; i < 2; ++i) {
        ads.ShowBanner();
        ads.ShowInterstitial("LevelComplete");
        ads.ShowRewardedAd([] {}, [] {}, "Revive");
        game.step_seconds(1.0);
    }
    // An empty load history is stricter than an empty screen: it also rules out an advert that was
    // fetched but not shown.
    EXPECT_TRUE(game.phone().ads.primo.load_history().empty());
    EXPECT_TRUE(game.phone().ads.secundo.load_history().empty());
    EXPECT_FALSE(game.phone().ads.screen.full_screen_showing());
    EXPECT_TRUE(game.phone().ads.screen.banners().empty());
}

TEST(StartUpScene, AnOfflineFirstStartReachesTheMenuWithoutTheFormOrAdverts) {
    StartUpGameOptions options;
    options.online = false;
    StartUpGame game(options);
    ASSERT_TRUE(game.step_until([&] { return game.scene() == "MainMenu"; }, 3.0));
    EXPECT_FALSE(game.log().contains("Consent form shown"));
    EXPECT_EQ(game.prefs().get_int("Consent"), 0);
    // Tells a stored 0 from a key that was never written.
    EXPECT_TRUE(game.prefs().has_key("Consent"));
    // Being offline must not merely delay the networks: the wait runs well past the time an advert
    // would need.
    game.step_seconds(6.0);
    EXPECT_FALSE(game.phone().ads.primo.initialized());
    EXPECT_FALSE(game.phone().ads.screen.full_screen_showing());
}

}  // namespace
