/*
 * Checks which callback a rewarded request runs, when it runs, and what is loaded and reported
 * afterwards. A table of RewardedCase rows feeds one parameterised test: function pointers in the
 * row prepare the networks and then play the player's part, and the callback counts are compared
 * both when ShowRewardedAd returns and at the end. A later request takes over the callbacks and
 * the location of an earlier one, so one advert answers one request. Separate tests follow the
 * retry of failed secondary loads, the rewarded interstitial, a callback that throws and the flag
 * that sends a request on to the secondary network.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/ad_game.h"

namespace game {
namespace {

using testing::AdFormat;
using testing::AdGame;
using testing::AdGameOptions;
using testing::LoadOutcome;

// Counts the calls of one request's two callbacks. The defaulted comparison checks both counts at
// once, and {} in a table row means that neither callback ran.
struct Answers {
    int success = 0;
    int fail = 0;
    bool operator==(const Answers&) const = default;
};

// gtest finds this operator by argument-dependent lookup and uses it to print the counts when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Answers& answers) {
    return out << "{success " << answers.success << ", fail " << answers.fail << "}";
}

// One row: what is set up, what happens and what should be seen. Rows are filled by position, so a
// new member belongs at the end with a default, like repeated_notifications, or the values of the
// existing rows shift.
struct RewardedCase {
    // Becomes part of the test's name, so gtest needs it to be unique and without spaces or
    // hyphens.
    const char* name;
    // Inverted into initialization_fails when the game is built.
    bool secondary_initialises;
    /// What has loaded before the request.
    void (*prepare)(AdGame&);
    /// A second request follows the first before any notification.
    bool second_request;
    /// What the player and the networks do after the request(s).
    void (*play)(AdGame&);
    // Taken before a frame is stepped, so {0, 1} means that the fail callback ran inside
    // ShowRewardedAd itself.
    Answers first_at_return;
    // Totals at the end, including what first_at_return has counted: {0, 1} in both members is one
    // failure, not two.
    Answers first;
    // Stays {} in rows without a second request, because its callbacks are then not handed over.
    Answers second;
    /// Primary rewarded loads waiting at the end.
    std::size_t rewarded_loads_waiting;
    /// The advert events sent, in order.
    std::vector<platform::EventFields> advert_events;
    /// Both networks deliver every reward, completion and close twice.
    bool repeated_notifications = false;
};

// The fields form an ordered list, so they have to be written in the order in which the event
// carries them.
platform::EventFields reward_event(const char* location, const char* identifier, const char* provider) {
    return {{"location", location}, {"identifier", identifier}, {"provider", provider}};
}

// Leaves out events of other kinds, which would disturb the comparison with a row, and keeps the
// order of sending.
std::vector<platform::EventFields> advert_events(const AdGame& game) {
    std::vector<platform::EventFields> sent;
    for (const platform::AnalyticsEvent& event : game.app.events()) {
        if (event.kind == platform::AnalyticsEventKind::advert) sent.push_back(event.fields);
    }
    return sent;
}

/// Test names carry the case; gtest prints it instead of the bytes.
void PrintTo(const RewardedCase& c, std::ostream* out) { *out << c.name; }

// The secondary load stays unanswered, so the reward can only come from the primary network.
void primary_loaded(AdGame& game) { game.answer(AdFormat::rewarded); }

// The no-fill answer ends the primary load without an advert, which sends the request on to the
// filled secondary placement.
void only_secondary_loaded(AdGame& game) {
    game.answer(AdFormat::rewarded, LoadOutcome::no_fill());
    game.answer_secondary(game.ads().RewardedPlacementId);
}

// Says nothing about the secondary network. The row that uses this also makes that network fail to
// initialise, which leaves no advert on either side.
void nothing_loaded(AdGame& game) { game.answer(AdFormat::rewarded, LoadOutcome::no_fill()); }

// Here the secondary network is up and its load was answered without an advert. The request then
// fails as with nothing_loaded, but by another path.
void secondary_ready_but_empty(AdGame& game) {
    game.answer(AdFormat::rewarded, LoadOutcome::no_fill());
    game.answer_secondary(game.ads().RewardedPlacementId, LoadOutcome::no_fill());
}

// After 5.5 s the primary network has given its reward, so the close that follows must not decide
// whether the player is paid.
void watch_then_close(AdGame& game) {
    game.app.step_seconds(5.5);
    game.app.screen().close_full_screen();
    game.app.step_frames(1);
}

// Too early for the primary reward, so that network pays nothing. The same steps do pay on the
// secondary network, where the completion counts even when the player skips.
void close_after_two_seconds(AdGame& game) {
    game.app.step_seconds(2.0);
    game.app.screen().close_full_screen();
    game.app.step_frames(1);
}

// For requests already answered when they return: two frames leave room for an unwanted second
// answer to show up.
void no_action(AdGame& game) { game.app.step_frames(2); }

// Holds no state, because the game can only be built once the row's options are known.
class RewardedRequest : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(RewardedRequest, RunsTheRightCallback) {
    const RewardedCase& c = GetParam();
    AdGameOptions options;
    options.platform.settings.secondary.initialization_fails = !c.secondary_initialises;
    AdGame game(options);
    c.prepare(game);
    game.app.primo().repeat_notifications(c.repeated_notifications);
    game.app.secundo().repeat_notifications(c.repeated_notifications);

    Answers first;
    Answers second;
    // The two requests count into separate structs, so an answer given to the wrong request shows
    // up as a count in the wrong place.
    game.ads().ShowRewardedAd([&] { ++first.success; }, [&] { ++first.fail; }, "Revive");
    if (c.second_request) {
        // Follows with no frame in between, so none of the first advert's notifications has
        // arrived when the callbacks are replaced.
        game.ads().ShowRewardedAd([&] { ++second.success; }, [&] { ++second.fail; }, "GamePlayRevive");
    }
    // A copy, because the callbacks go on counting into first while c.play runs.
    const Answers first_at_return = first;
    c.play(game);

    EXPECT_EQ(first_at_return, c.first_at_return) << "answers before ShowRewardedAd returned";
    EXPECT_EQ(first, c.first) << "the first request's callbacks";
    EXPECT_EQ(second, c.second) << "the second request's callbacks";
    // A primary show that closed, or a request that failed on both networks, leaves one new load.
    // A request served by the secondary network leaves 0, since the empty primary slot is not
    // loaded again on that path.
    EXPECT_EQ(game.app.primo().waiting_loads(AdFormat::rewarded), c.rewarded_loads_waiting)
        << "primary rewarded loads started and not answered";
    EXPECT_EQ(game.ads().rewardedAdLocation, c.second_request ? "GamePlayRevive" : "Revive");
    EXPECT_EQ(advert_events(game), c.advert_events);
}

// In "second_request_takes_over_the_callbacks" one completion gives {0, 0} for the first request
// and {1, 0} for the second, with a single event that carries the second location. In
// "closing_without_the_reward_answers_nothing" the close after 2 s gives {0, 0}, so neither
// success nor fail runs, yet the advert is still reported and one load waits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedRequest,
    ::testing::Values(
        RewardedCase{"primary_loaded_pays_on_reward", true, primary_loaded, false, watch_then_close, {}, {1, 0}, {}, 1,
                     {reward_event("Revive", "Rewarded", "Primo")}},
        RewardedCase{"nothing_anywhere_fails_before_returning_and_reloads", false, nothing_loaded, false, no_action,
                     {0, 1}, {0, 1}, {}, 1, {}},
        RewardedCase{"secondary_pays_even_when_skipped", true, only_secondary_loaded, false, close_after_two_seconds, {},
                     {1, 0}, {}, 0, {reward_event("Revive", "0", "Secundo")}},
        RewardedCase{"second_request_takes_over_the_callbacks", true, only_secondary_loaded, true, watch_then_close, {},
                     {0, 0}, {1, 0}, 0, {reward_event("GamePlayRevive", "0", "Secundo")}},
        RewardedCase{"closing_without_the_reward_answers_nothing", true, primary_loaded, false, close_after_two_seconds,
                     {}, {0, 0}, {}, 1, {reward_event("Revive", "Rewarded", "Primo")}},
        RewardedCase{"secondary_ready_without_its_advert_fails_before_returning", true, secondary_ready_but_empty, false,
                     no_action, {0, 1}, {0, 1}, {}, 1, {}},
        RewardedCase{"repeated_reward_and_close_pay_reload_and_report_once", true, primary_loaded, false,
                     watch_then_close, {}, {1, 0}, {}, 1, {reward_event("Revive", "Rewarded", "Primo")}, true},
        RewardedCase{"repeated_completion_pays_and_reports_once", true, only_secondary_loaded, false, watch_then_close,
                     {}, {1, 0}, {}, 0, {reward_event("Revive", "0", "Secundo")}, true}),
    [](const ::testing::TestParamInfo<RewardedCase>& param_info) { return std::string(param_info.param.name); });

// The parameter is the placement's name, so the interstitial and the rewarded placement go through
// the same steps.
class SecondaryLoadRetry : public ::testing::TestWithParam<const char*> {};

TEST_P(SecondaryLoadRetry, AFailedLoadComesAgainEveryFiveRealSecondsUntilItFills) {
    AdGame game;
    const std::string placement = GetParam();
    // A panel holds the game's time: the retry counts real time.
    game.app.engine().clock().set_time_scale(0.0);
    // Two rounds show that a retry which fails is itself retried. In each round no load waits 4.9
    // s after the failure, and one does at 5.1 s.
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        game.answer_secondary(placement, LoadOutcome::no_fill());
        game.app.step_seconds(4.9);
        EXPECT_EQ(game.app.secundo().waiting_loads(placement), 0u) << "the retry waits 5 s";
        game.app.step_seconds(0.2);
        EXPECT_EQ(game.app.secundo().waiting_loads(placement), 1u) << "and then loads again";
    }
    // The fill ends the cycle: the 20 s that follow have room for several more 5 s waits, and none
    // of them may bring a load.
    game.answer_secondary(placement);
    game.app.step_seconds(20.0);
    EXPECT_EQ(game.app.secundo().waiting_loads(placement), 0u) << "a filled placement waits for its show";
}

INSTANTIATE_TEST_SUITE_P(Placements, SecondaryLoadRetry, ::testing::Values("Interstitial_Android", "Rewarded_Android"),
                         [](const auto& test) { return std::string(test.param); });

TEST(SecondaryLoadRetry, TheRetriedRewardedPlacementServesTheNextRequest) {
    AdGame game;
    // Leaves both networks without an advert. The first request therefore fails, and its failure
    // starts a new load of the secondary placement.
    secondary_ready_but_empty(game);
    int paid = 0;
    int failed = 0;
    // The three requests share both counters, so the checks read running totals: failed goes to 1,
    // then 2 and stays there, and paid reaches 1 with the third request.
    game.ads().ShowRewardedAd([&] { ++paid; }, [&] { ++failed; }, "GamePlayDoubleReward");
    ASSERT_EQ(failed, 1) << "no advert on either network: the no-advert answer";
    game.ads().ShowRewardedAd([&] { ++paid; }, [&] { ++failed; }, "GamePlayDoubleReward");
    EXPECT_EQ(failed, 2) << "asked again while the secondary placement loads";
    EXPECT_EQ(game.app.secundo().waiting_loads(game.ads().RewardedPlacementId), 1u) << "one load at a time";
    game.answer_secondary(game.ads().RewardedPlacementId);  // the load the failed request started

    // The primary network has still given no advert, so the placement filled just above has to
    // serve this request.
    game.ads().ShowRewardedAd([&] { ++paid; }, [&] { ++failed; }, "GamePlayDoubleReward");
    game.app.step_seconds(5.5);
    game.app.screen().close_full_screen();
    game.app.step_frames(1);
    EXPECT_EQ(paid, 1) << "the reloaded placement shows and pays";
    EXPECT_EQ(failed, 2);
}

TEST(RewardedRequestWithRewardedInterstitial, UsesTheRewardedInterstitialAndPaysBeforeTheClose) {
    AdGameOptions options;
    // The hook reaches the manager before it starts, so the setting is in place for the whole run.
    options.configure = [](MobAdsNetwork& ads) { ads.RewardedInterstitialUsed = true; };
    AdGame game(options);
    // With no plain rewarded advert, the request has to be served by the rewarded interstitial.
    game.answer(AdFormat::rewarded, LoadOutcome::no_fill());
    game.answer(AdFormat::rewarded_interstitial, LoadOutcome::fill("ri-response-7"));
    int paid = 0;

    game.ads().ShowRewardedAd([&] { ++paid; }, nullptr, "BikeSelection");
    game.app.step_seconds(5.5);
    EXPECT_EQ(paid, 1) << "the reward comes while the advert is still open";
    // Payment and close are separate steps: the flag is still set when the reward has been paid,
    // and the close below clears it and sets isAdClosed.
    EXPECT_TRUE(game.ads().isAdRunning);
    game.app.screen().close_full_screen();
    game.app.step_frames(1);

    EXPECT_TRUE(game.app.log().contains("Rewarded interstitial ad loaded with response : ri-response-7"));
    EXPECT_FALSE(game.ads().isAdRunning);
    EXPECT_TRUE(game.ads().isAdClosed);
    ASSERT_FALSE(game.app.events().empty());
    EXPECT_EQ(game.app.events().back().fields,
              (platform::EventFields{{"location", "BikeSelection"}, {"identifier", "RewardedInterstitial"},
                                     {"provider", "Primo"}}));
}

TEST(RewardedRequestErrors, AFailCallbackThatThrowsIsCaughtAndLogged) {
    AdGameOptions options;
    options.platform.settings.secondary.initialization_fails = true;
    AdGame game(options);
    game.answer(AdFormat::rewarded, LoadOutcome::no_fill());

    // Neither network has an advert, so the fail callback runs inside this call, and an exception
    // that was not caught on the way would come straight out of it.
    EXPECT_NO_THROW(game.ads().ShowRewardedAd(nullptr, [] { throw std::runtime_error("panel is gone"); }, "Revive"));
    EXPECT_TRUE(game.app.log().contains("panel is gone")) << "the error's message is logged";
    // The check above does not tell the level, so the lines are searched for the exact text.
    for (const engine::LogLine& line : game.app.log().lines()) {
        if (line.text == "panel is gone") {
            EXPECT_EQ(line.level, engine::LogLevel::info) << "as information";
        }
    }
}

TEST(RewardedRequestEvents, FailedRewardedLoadSendsTheNextRequestStraightOn) {
    AdGame game;
    game.answer(AdFormat::rewarded);
    ASSERT_TRUE(game.ads().isRewardedAdLoaded);
    // Loads again while an advert is already there. The no-fill answer to this second load clears
    // isRewardedAdLoaded, so the next request passes over the primary network although the first
    // load was filled.
    game.ads().CreateAndLoadRewardedAd();
    game.answer(AdFormat::rewarded, LoadOutcome::no_fill("no advert today"));

    EXPECT_FALSE(game.ads().isRewardedAdLoaded);
    EXPECT_TRUE(game.app.log().contains("Rewarded ad failed to load an ad with error : no advert today (code 3)"));
    game.answer_secondary(game.ads().RewardedPlacementId);
    game.ads().ShowRewardedAd(nullptr, nullptr, "Revive");
    // Lets the start of the show be notified, after which isAdRunning is read.
    game.app.step_frames(1);
    EXPECT_EQ(game.app.secundo().show_history(), std::vector<std::string>{"Rewarded_Android"})
        << "with the flag clear the request goes to the secondary network";
    EXPECT_TRUE(game.ads().isAdRunning) << "the show start marks an advert on screen";
}

}  // namespace
}  // namespace game
