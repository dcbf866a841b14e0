/*
 * Follows app-open adverts from load to close, and checks when returning to the foreground shows
 * one. A test answers the waiting load, calls ShowAppOpenAd or pause_app, and then reads the
 * manager's public flags, the simulated screen and the loads still waiting. The running flag is
 * set at once by a show, while the network's reports of opening, closing or failing need a further
 * frame, so tests step one before checking their effects.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/ad_game.h"

namespace game {
namespace {

using testing::AdFormat;
using testing::AdGame;
using testing::AdGameOptions;

// Searches all events recorded so far, so it tells whether the event was sent at least once, not
// how often.
bool sent_app_open_event(const AdGame& game) {
    for (const platform::AnalyticsEvent& event : game.app.events()) {
        if (event.name == "Primo_OpenApp_Displayed") return true;
    }
    return false;
}

TEST(AppOpen, ShowWhileOneIsRunningOnlyReloads) {
    AdGame game;
    game.answer(AdFormat::app_open);
    game.ads().ShowAppOpenAd();
    ASSERT_TRUE(game.ads().isAppOpenRunning);
    // Lets the report of opening arrive, so the second show meets an advert that is really on
    // screen.
    game.app.step_frames(1);

    game.ads().ShowAppOpenAd();

    // The only app-open load so far was answered before the first show, so the one waiting now
    // comes from the second call.
    EXPECT_EQ(game.app.primo().waiting_loads(AdFormat::app_open), 1u) << "a running app-open advert means a reload";
    EXPECT_TRUE(game.app.screen().full_screen_showing());
    EXPECT_TRUE(game.app.log().contains("App open ad full screen content opened."));

    game.app.screen().close_full_screen();
    game.app.step_frames(1);
    EXPECT_FALSE(game.ads().isAppOpenRunning) << "the advert replaced while on screen still reports its close";
}

TEST(AppOpen, CloseSendsItsEventOnlyWhenTheFacadeExists) {
    // Each pass builds a new game, so events and flags from the first cannot leak into the second.
    for (const bool facade_alive : {true, false}) {
        SCOPED_TRACE(facade_alive ? "facade alive" : "facade destroyed");
        AdGame game;
        // Only the event depends on this object. Clearing the running flag and loading the next
        // advert must happen without it too.
        if (!facade_alive) game.app.world().destroy(game.objects.analytics->object());
        game.answer(AdFormat::app_open);
        game.ads().ShowAppOpenAd();
        game.app.step_frames(1);
        game.app.screen().close_full_screen();
        game.app.step_frames(1);

        EXPECT_EQ(sent_app_open_event(game), facade_alive);
        EXPECT_FALSE(game.ads().isAppOpenRunning);
        EXPECT_FALSE(game.ads().isAdClosed) << "app-open adverts leave the close mark alone";
        EXPECT_EQ(game.app.primo().waiting_loads(AdFormat::app_open), 1u) << "the next app-open advert loads";
    }
}

TEST(AppOpen, FailureToOpenClearsTheRunningFlag) {
    AdGame game;
    game.answer(AdFormat::app_open);
    game.app.primo().fail_next_show(AdFormat::app_open, "scripted failure");
    game.ads().ShowAppOpenAd();
    // The failure is not known yet: the show has set the flag, and the next frame's report clears
    // it.
    EXPECT_TRUE(game.ads().isAppOpenRunning);
    game.app.step_frames(1);
    EXPECT_FALSE(game.ads().isAppOpenRunning);
    EXPECT_TRUE(game.app.log().contains(
        "App open ad failed to open full screen content with error : scripted failure (code 99)"));
}

TEST(AppOpen, SwitchedOffItNeitherShowsNorLoads) {
    AdGameOptions options;
    options.platform.remote_config = R"({"openAppDisplay": "false"})";
    AdGame game(options);
    // The advert is loaded before the switch goes off, so a show that does nothing is due to the
    // switch and not to a missing advert.
    game.answer(AdFormat::app_open);
    game.wait_for_remote_switches();
    game.ads().ShowAppOpenAd();
    EXPECT_FALSE(game.app.screen().full_screen_showing());
    EXPECT_EQ(game.app.primo().waiting_loads(AdFormat::app_open), 0u);
}

// The first four flags are the manager's state before the call, paused is what the call reports
// (true for going to the background), and the last two are the expected results.
struct ReturnCase {
    const char* name;
    bool required_on_pause;
    bool ad_running;
    bool ad_closed;
    bool app_open_running;
    bool paused;
    bool shows_app_open;
    bool ad_closed_after;
};

/// Test names carry the case; gtest prints it instead of the bytes.
void PrintTo(const ReturnCase& c, std::ostream* out) { *out << c.name; }

class ReturnToForeground : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnToForeground, FollowsTheAppOpenRule) {
    const ReturnCase& c = GetParam();
    AdGame game;
    game.answer(AdFormat::app_open);
    MobAdsNetwork& ads = game.ads();
    // The flags are written directly, without running real adverts, so combinations can be tested
    // that would take long to reach by play.
    ads.AppOpenRequiredOnAppPause = c.required_on_pause;
    ads.isAdRunning = c.ad_running;
    ads.isAdClosed = c.ad_closed;
    ads.isAppOpenRunning = c.app_open_running;

    game.app.engine().pause_app(c.paused);

    // No frame is stepped after pause_app, so the advert has to be on screen by the time the call
    // returns.
    EXPECT_EQ(game.app.screen().full_screen_showing(), c.shows_app_open);
    EXPECT_EQ(ads.isAdClosed, c.ad_closed_after);
    // Returning while an app-open advert runs does nothing at all, unlike a direct ShowAppOpenAd,
    // which would start a reload.
    EXPECT_EQ(game.app.primo().waiting_loads(AdFormat::app_open), 0u) << "no case here should reload";
}

// The running-advert case keeps its close mark, so a running advert is decided on before the mark
// is looked at. With no advert running, the mark uses up one return: it is cleared and nothing is
// shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnToForeground,
    ::testing::Values(ReturnCase{"shows_when_required", true, false, false, false, false, true, false},
                      ReturnCase{"not_required", false, false, false, false, false, false, false},
                      ReturnCase{"going_to_the_background", true, false, false, false, true, false, false},
                      ReturnCase{"full_screen_advert_running", true, true, true, false, false, false, true},
                      ReturnCase{"first_return_after_a_close_only_clears_the_mark", true, false, true, false, false,
                                 false, false},
                      ReturnCase{"app_open_already_running", true, false, false, true, false, false, false}),
    [](const ::testing::TestParamInfo<ReturnCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace game
