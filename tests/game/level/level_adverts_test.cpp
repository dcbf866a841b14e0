// Where the level asks for adverts: the location and the network each shown advert reports.
#include <gtest/gtest.h>

#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "platform/ads/ad_screen.h"
#include "tests/support/level_game.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using harness::shown;
using harness::tap;

/// Closes the advert on screen, watched for `seconds` first.
void close_advert(LevelGame& game, double seconds = 0.0) {
    // Checks that an advert is up before watching it. On failure only this helper returns, and the
    // scenario that called it carries on.
    ASSERT_TRUE(game.ads().screen.full_screen_showing()) << "an advert should be up";
    game.watch_advert(seconds);
}

void complete_the_level(LevelGame& game) {
    game.hold_key(engine::Key::up);
    // The limit covers the ride and the pause between the finish and the panel; the throttle stays
    // held through both.
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 30.0));
    game.release_key(engine::Key::up);
}

/// A time-out, after the second checkpoint when the revive is to be offered.
void fail_the_level(LevelGame& game, bool revive_offered) {
    if (revive_offered) {
        // The stop at about 13 m is past the second checkpoint. The bike is brought to rest there
        // so that it is the clock that ends the run.
        ASSERT_TRUE(game.ride_to(13.0f));
        ASSERT_TRUE(game.stop_bike());
    }
    // Cuts the clock to just over a second, so the time-out comes by the timer's ordinary path
    // without waiting for the level's full time.
    game.timer().currentTimeLeft = 1.2f;
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().GameOver); }, 3.0));
}

void complete_panel(LevelGame& game) {
    complete_the_level(game);
    close_advert(game);
}

void failed_panel(LevelGame& game) {
    fail_the_level(game, false);
    close_advert(game);
}

// The panel's interstitial has to be closed before the button is tapped. The rewarded advert is
// then the last one reported, and it is watched for 5.5 seconds where the interstitials are closed
// at once.
void double_coins(LevelGame& game) {
    complete_panel(game);
    tap(game, "DoubleCoinsButton");
    tap(game, "WatchButton");
    close_advert(game, 5.5);
}

// Needs the failure past the second checkpoint, as the revive is not offered otherwise.
void revive(LevelGame& game) {
    fail_the_level(game, true);
    close_advert(game);
    tap(game, "RewardButton");
    close_advert(game, 5.5);
}

void extra_tries(LevelGame& game) {
    failed_panel(game);
    tap(game, "ExtraTriesButton");
    close_advert(game, 5.5);
}

// A scenario to play and the advert event expected at its end.
struct AdvertCase {
    const char* name;
    // A plain function pointer, so the scenarios above can be listed in the table by name; each
    // starts from a level already in play.
    void (*play)(LevelGame&);
    /// The primary network has nothing: the secondary network serves.
    bool primary_empty;
    /// The last advert event: "interstitial" or "reward", and its fields.
    const char* type;
    const char* location;
    const char* identifier;
    const char* provider;
};

void PrintTo(const AdvertCase& c, std::ostream* out) { *out << c.name; }

class LevelAdvert : public ::testing::TestWithParam<AdvertCase> {};

TEST_P(LevelAdvert, ReportsWhereItWasAskedFor) {
    const AdvertCase& c = GetParam();
    LevelGameOptions options;
    // Emptying the primary network leaves the secondary at its default, so the request falls
    // through to it.
    if (c.primary_empty) options.ads.primary.fill_rate = 0.0;
    LevelGame game(options);
    harness::play_through_countdown(game);
    c.play(game);

    // Keeps the last advert event, because the reward scenarios also report the interstitial shown
    // before. The pointer refers into the game's event list, and nothing is stepped after it is
    // taken.
    const platform::AnalyticsEvent* last = nullptr;
    for (const platform::AnalyticsEvent& event : game.events()) {
        if (event.kind == platform::AnalyticsEventKind::advert) last = &event;
    }
    ASSERT_NE(last, nullptr) << "the advert shown should be reported";
    EXPECT_EQ(last->name, c.type);
    EXPECT_EQ(last->fields, (platform::EventFields{{"location", c.location}, {"identifier", c.identifier},
                                                   {"provider", c.provider}}));
}

// The expected strings are fixed by what is reported: extra tries go out under "Revive" and the
// revive under "GamePlayRevive". A rewarded advert carries the identifier "Rewarded" from the
// primary network but "0" from the secondary.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelAdvert,
    ::testing::Values(
        AdvertCase{"CompletePanel", complete_panel, false, "interstitial", "LevelComplete", "0", "Primo"},
        AdvertCase{"FailedPanel", failed_panel, false, "interstitial", "LevelFailed", "0", "Primo"},
        AdvertCase{"DoubleCoins", double_coins, false, "reward", "GamePlayDoubleReward", "Rewarded", "Primo"},
        AdvertCase{"Revive", revive, false, "reward", "GamePlayRevive", "Rewarded", "Primo"},
        AdvertCase{"ExtraTries", extra_tries, false, "reward", "Revive", "Rewarded", "Primo"},
        AdvertCase{"FailedPanelFromTheSecondaryNetwork", failed_panel, true, "interstitial", "LevelFailed", "0",
                   "Secundo"},
        AdvertCase{"ReviveFromTheSecondaryNetwork", revive, true, "reward", "GamePlayRevive", "0", "Secundo"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
