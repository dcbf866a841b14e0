/*
 * Drives interstitial requests through the advert manager against two scripted networks and checks
 * what reaches the screen, the log, the analytics events and the load queues. A typical test
 * builds an AdGame, answers the loads waiting at one or both networks, asks for a show, then steps
 * frames so that the notifications can arrive. The manager stores the location of the last
 * ShowInterstitial call and reads it again when a close is reported, so the order of requests,
 * switches and closes matters. Two tests switch interstitials off by remote configuration, which
 * counts only after wait_for_remote_switches.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/game/ads/ad_game.h"

namespace game {
namespace {

using platform::EventFields;
using testing::AdFormat;
using testing::AdGame;
using testing::AdGameOptions;
using testing::LoadOutcome;

// The value is the text "false", not a JSON boolean. The options only script what remote
// configuration will deliver: until a test has waited for the switches, interstitials still show,
// and the close test below relies on that.
AdGameOptions interstitials_switched_off() {
    AdGameOptions options;
    options.platform.remote_config = R"({"interstitialDisplay": "false"})";
    return options;
}

TEST(Interstitial, SwitchedOffItShowsNothingButKeepsTheLocationForTheSecondaryNetwork) {
    AdGame game(interstitials_switched_off());
    // Both networks get a loaded advert first, so an empty screen and an empty show history can
    // only come from the switch, not from a missing advert.
    game.answer(AdFormat::interstitial);
    game.answer_secondary(game.ads().InterstitialPlacementId);
    game.wait_for_remote_switches();
    // Stops the test if the switch has not arrived, because the request below would then show the
    // primary advert and every later check would mislead.
    ASSERT_FALSE(LumenConnection::instance->ReturnInterstitialState());

    game.ads().ShowInterstitial("LevelComplete");
    game.app.step_frames(1);
    EXPECT_EQ(game.ads().interstitialAdLocation, "LevelComplete");
    EXPECT_FALSE(game.app.screen().full_screen_showing()) << "the switch is off";
    EXPECT_TRUE(game.app.secundo().show_history().empty());

    // Asks the secondary network directly, past the switch that ShowInterstitial obeys. No
    // location is passed, so the event has to take "LevelComplete" from the refused request above.
    game.ads().ShowSecundoInterstitial();
    game.app.step_frames(1);
    game.app.screen().close_full_screen();
    game.app.step_frames(1);
    ASSERT_FALSE(game.app.events().empty());
    EXPECT_EQ(game.app.events().back().fields,
              (EventFields{{"location", "LevelComplete"}, {"identifier", "0"}, {"provider", "Secundo"}}))
        << "the secondary interstitial reports the last stored location";
}

TEST(Interstitial, NothingLoadedWithTheSecondaryReadyShowsItsPlacementAndReloadsThePrimary) {
    AdGame game;
    game.answer(AdFormat::interstitial, LoadOutcome::no_fill());
    game.answer_secondary(game.ads().InterstitialPlacementId);

    // No frame is stepped between this request and the checks: the secondary show, the flag and
    // the new primary load are all in place when ShowInterstitial returns.
    game.ads().ShowInterstitial("LevelFailed");

    EXPECT_EQ(game.app.secundo().show_history(), std::vector<std::string>{"Interstitial_Android"});
    // True although no advert has been closed yet, so the flag alone does not prove a close.
    EXPECT_TRUE(game.ads().isAdClosed) << "set before the secondary network is asked to show";
    EXPECT_EQ(game.app.primo().waiting_loads(AdFormat::interstitial), 1u) << "a fresh primary load starts as well";
}

TEST(Interstitial, NothingLoadedAndNoSecondaryLoadsBoth) {
    AdGameOptions options;
    // A network that fails to initialise has no placement ready, so the request can neither show
    // an advert nor fall back to one.
    options.platform.settings.secondary.initialization_fails = true;
    AdGame game(options);
    game.answer(AdFormat::interstitial, LoadOutcome::no_fill());
    EXPECT_TRUE(game.app.log().contains("SecundoAds OnInitializationFailed"));

    game.ads().ShowInterstitial("GoToMainMenu");

    // The one entry comes from the request itself: start-up loads the placements only after the
    // secondary network has initialised, which did not happen here.
    EXPECT_EQ(game.app.secundo().load_history(), std::vector<std::string>{"Interstitial_Android"})
        << "the secondary network is asked to load its placement";
    EXPECT_TRUE(game.app.secundo().show_history().empty());
    EXPECT_FALSE(game.ads().isAdClosed);
    EXPECT_EQ(game.app.primo().waiting_loads(AdFormat::interstitial), 1u);
    // Twelve seconds would hold two of the 5 s waits after which a failed placement load is
    // otherwise tried again, so a retry would show up as a larger count.
    game.app.step_seconds(12.0);
    EXPECT_EQ(game.app.secundo().load_history().size(), 1u) << "no retry while the network is not initialised";
}

TEST(Interstitial, ARepeatedCloseOrCompletionReloadsAndReportsOnce) {
    // Runs the same sequence through each network, with a new AdGame per pass so that events and
    // loads of the first cannot be counted in the second.
    for (const bool secondary : {false, true}) {
        SCOPED_TRACE(secondary ? "secondary placement" : "primary interstitial");
        AdGame game;
        // From here on one close reaches the manager as two notifications, and the second has to
        // be taken as already dealt with.
        game.app.primo().repeat_notifications(true);
        game.app.secundo().repeat_notifications(true);
        if (secondary) {
            game.answer_secondary(game.ads().InterstitialPlacementId);
            game.ads().ShowSecundoInterstitial();
        } else {
            game.answer(AdFormat::interstitial);
            game.ads().ShowInterstitial("LevelComplete");
        }
        game.app.step_frames(1);
        game.app.screen().close_full_screen();
        game.app.step_frames(1);

        // A load stays waiting until the test answers it, and the first loads were answered above,
        // so this number is the count of reloads that the close started.
        const std::size_t reloads = secondary ? game.app.secundo().waiting_loads("Interstitial_Android")
                                              : game.app.primo().waiting_loads(AdFormat::interstitial);
        EXPECT_EQ(reloads, 1u) << "one close, one reload";
        // Counts advert events only, since the list can hold other kinds as well.
        const auto adverts = std::count_if(game.app.events().begin(), game.app.events().end(),
                                           [](const platform::AnalyticsEvent& event) {
                                               return event.kind == platform::AnalyticsEventKind::advert;
                                           });
        EXPECT_EQ(adverts, 1) << "one close, one advert event";
    }
}

TEST(Interstitial, CloseStartsTheNextLoadBeforeItsEventWhichCarriesTheLastLocation) {
    AdGame game(interstitials_switched_off());
    game.answer(AdFormat::interstitial);
    // Shown while the switches are still on, as in the first seconds of a run.
    game.ads().ShowInterstitial("LevelComplete");
    game.app.step_frames(1);
    EXPECT_TRUE(game.ads().isAdRunning);
    // The advert is already open when the switch goes off. It stays open, and its close is still
    // handled and reported.
    game.wait_for_remote_switches();
    game.ads().ShowInterstitial("GoToMainMenu");  // switched off now: only the location changes
    std::size_t loads_waiting_at_event = 0;
    // Samples the load queue at the moment an event is sent. Read after the close, the count would
    // be 1 whichever came first; here an event sent ahead of the load would leave 0.
    game.app.analytics().set_event_listener([&](const platform::AnalyticsEvent&) {
        loads_waiting_at_event = game.app.primo().waiting_loads(AdFormat::interstitial);
    });

    game.app.screen().close_full_screen();
    game.app.step_frames(1);

    ASSERT_FALSE(game.app.events().empty());
    const platform::AnalyticsEvent& event = game.app.events().back();
    EXPECT_EQ(event.kind, platform::AnalyticsEventKind::advert);
    EXPECT_EQ(event.name, "interstitial");
    // The advert was opened from "LevelComplete", yet the event says "GoToMainMenu": the location
    // is read when the close is handled, not kept with the shown advert.
    EXPECT_EQ(event.fields, (EventFields{{"location", "GoToMainMenu"}, {"identifier", "0"}, {"provider", "Primo"}}));
    EXPECT_EQ(loads_waiting_at_event, 1u) << "the next interstitial load starts before the advert event is sent";
    EXPECT_FALSE(game.ads().isAdRunning);
    EXPECT_TRUE(game.ads().isAdClosed);
    EXPECT_TRUE(game.app.log().contains("Interstitial ad full screen content closed."));
}

TEST(Interstitial, EventsOfTheShownAdvertAreLoggedAsWritten) {
    AdGame game;
    game.answer(AdFormat::interstitial);
    // The load is logged before any show, while the lines checked in the loop below need the
    // advert to be opened and clicked first.
    EXPECT_TRUE(game.app.log().contains("Interstitial ad1 loaded with response : "));
    game.ads().ShowInterstitial("LevelSelection");
    game.app.step_frames(1);
    game.app.screen().click_full_screen();
    game.app.step_frames(1);

    for (const char* line : {"Interstitial ad full screen content opened.", "Interstitial ad recorded an impression.",
                             "Interstitial ad paid 1500 USD.", "Interstitial ad was clicked."}) {
        EXPECT_TRUE(game.app.log().contains(line)) << "expected the log line: " << line;
    }
}

TEST(Interstitial, SecondaryInterstitialCompletionRunsNoRewardedCallback) {
    AdGame game;
    game.answer_secondary(game.ads().InterstitialPlacementId);
    int paid = 0;
    // Set directly, without a rewarded request, so that a completion which called it whatever the
    // placement would raise the count.
    game.ads().successAction = [&] { ++paid; };

    game.ads().ShowSecundoInterstitial();
    game.app.step_frames(1);
    game.app.screen().close_full_screen();
    game.app.step_frames(1);

    EXPECT_EQ(paid, 0) << "only the rewarded placement pays";
    EXPECT_EQ(game.app.secundo().waiting_loads("Interstitial_Android"), 1u) << "the placement loads again";
    // Shows that the completion did arrive. Without this line, a count of 0 could just mean that
    // nothing was delivered.
    EXPECT_TRUE(game.app.log().contains("SecundoAds OnSecundoAdsShowComplete"));
}

}  // namespace
}  // namespace game
