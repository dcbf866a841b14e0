// Best times: the store keys and their rules, and the finish that keeps them.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/bike/body_trigger.h"
#include "game/records/best_time.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/store_keys.h"
#include "platform/ads/ad_screen.h"
#include "tests/support/level_game.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using harness::click;
using harness::play_through_countdown;
using harness::shown;

// 72505 hundredths are 725 seconds and 5 hundredths, and 725 seconds are 12 minutes and 5 seconds,
// hence "12:05.05" with both lower fields padded to two digits. Zero and negative values share one
// text.
TEST(BestTimeFormat, HundredthsAsMinutesSecondsAndHundredths) {
    struct Case {
        int hundredths;
        const char* text;
    };
    for (const Case& c : {Case{4231, "0:42.31"}, Case{1, "0:00.01"}, Case{6000, "1:00.00"}, Case{72505, "12:05.05"},
                          Case{0, "0:00.00"}, Case{-5, "0:00.00"}}) {
        EXPECT_EQ(best_time::format(c.hundredths), c.text) << c.hundredths;
    }
    EXPECT_EQ(best_time::to_hundredths(42.314), 4231);
    EXPECT_EQ(best_time::to_hundredths(42.315), 4232) << "to the nearest hundredth";
    EXPECT_EQ(best_time::to_hundredths(0.0), 1) << "a finish is never stored as 0, which means none";
    // Long times are capped at 8640000 hundredths, which is 86400 seconds. Unclamped, 1e12 seconds
    // would be 1e14 hundredths, far more than a 32-bit int holds.
    EXPECT_EQ(best_time::to_hundredths(1e12), 8640000);
}

TEST(BestTimeKeys, OnePerLevelAndBikeAndNoneOfTheOtherKeys) {
    EXPECT_EQ(best_time::key(0, 1), "BestTime0Bike1");
    EXPECT_EQ(best_time::key(12, 0), "BestTime12Bike0");
    // With the numbers simply joined, both pairs would end in "112". The word between them gives
    // "BestTime1Bike12" and "BestTime11Bike2".
    EXPECT_NE(best_time::key(1, 12), best_time::key(11, 2)) << "the level and the bike never run together";
}

// gtest builds a new fixture for each test, so each starts with an empty store. The log is
// declared first because the store is created with it, and members are destroyed in reverse order.
class BestTimeStore : public ::testing::Test {
protected:
    engine::Log log;
    std::unique_ptr<platform::PreferencesStore> prefs = platform::PreferencesStore::in_memory(log);
};

TEST_F(BestTimeStore, KeptOnlyWhenFasterAndPerBike) {
    EXPECT_EQ(best_time::stored(*prefs, 2, 0), 0) << "never finished";
    EXPECT_TRUE(best_time::record(*prefs, 2, 0, 4500));
    EXPECT_FALSE(best_time::record(*prefs, 2, 0, 4600)) << "slower";
    EXPECT_FALSE(best_time::record(*prefs, 2, 0, 4500)) << "equal is not better";
    EXPECT_EQ(best_time::stored(*prefs, 2, 0), 4500);
    // One hundredth less is enough to replace the best.
    EXPECT_TRUE(best_time::record(*prefs, 2, 0, 4499));
    EXPECT_EQ(best_time::stored(*prefs, 2, 0), 4499);
    EXPECT_TRUE(best_time::record(*prefs, 2, 1, 9000)) << "another bike has its own best, slower or not";
    EXPECT_EQ(best_time::stored(*prefs, 2, 0), 4499);
    EXPECT_EQ(best_time::stored(*prefs, 3, 0), 0) << "and so has another level";
    // Zero and negative times are refused even though this level has no best yet, when any
    // positive time would be taken.
    EXPECT_FALSE(best_time::record(*prefs, 3, 0, 0));
    EXPECT_FALSE(best_time::record(*prefs, 3, 0, -100));
    EXPECT_EQ(best_time::stored(*prefs, 3, 0), 0) << "no time is no finish";
}

TEST_F(BestTimeStore, ANegativeStoredValueReadsAsNoTime) {
    // If -7 counted as a real best, no positive time could ever beat it, and the 3000 below would
    // be refused.
    prefs->set_int(best_time::key(0, 0), -7);
    EXPECT_EQ(best_time::stored(*prefs, 0, 0), 0);
    EXPECT_TRUE(best_time::record(*prefs, 0, 0, 3000));
    EXPECT_EQ(best_time::stored(*prefs, 0, 0), 3000);
}

/// Rides to the finish and waits for the complete panel.
void finish_the_level(LevelGame& game) {
    game.hold_key(engine::Key::up);
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    ASSERT_TRUE(game.step_until([] { return BodyTrigger::finish; }, 25.0)) << "the rider should reach the finish";
    game.release_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 10.0));
}

LevelGameOptions on_bike(int bike, int stored_best) {
    LevelGameOptions options;
    // The values are captured by copy because the lambda outlives this call: it is kept in the
    // returned options. The bike is written after returning_player, so this choice has the last
    // word.
    options.store = [bike, stored_best](platform::PreferencesStore& store) {
        LevelGameOptions::returning_player(store);
        store.set_int(keys::SaveBikeValue, bike);
        // A stored_best of 0 writes no key at all, so the bike starts as one that has never
        // finished.
        if (stored_best != 0) store.set_int(best_time::key(0, bike), stored_best);
    };
    return options;
}

TEST(BestTimeFinish, AFirstFinishIsKeptForItsBikeWithTheTimeOnTheClockAtTheLine) {
    LevelGame game(on_bike(1, 0));
    play_through_countdown(game);
    game.hold_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([] { return BodyTrigger::finish; }, 25.0));
    game.release_key(engine::Key::up);
    // The clock counts down, so the time ridden is the start minus what is left. It must be read
    // here, before the wait for the panel, because the clock keeps running past the line.
    const double clock_ran = game.timer().startingSeconds - game.timer().currentTimeLeft;
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 10.0));
    const int best = best_time::stored(game.prefs(), 0, 1);
    EXPECT_NEAR(best, clock_ran * 100.0, 2.0) << "the clock runs on past the line; the time is the one at the line";
    EXPECT_EQ(best_time::stored(game.prefs(), 0, 0), 0) << "the other bikes keep no time";
    EXPECT_EQ(game.level().BestTimeText->text(), "NEW BEST " + best_time::format(best));
    EXPECT_EQ(game.log().count("New best time " + best_time::format(best)), 1u);
    EXPECT_EQ(game.level().MedalText->text(), "GOLD MEDAL") << "well inside the first level's gold time";
}

TEST(BestTimeFinish, ASlowerFinishKeepsTheBestAndShowsBoth) {
    // A best of 200 is two seconds, quicker than the ride to the finish, so this run has to come
    // in slower.
    LevelGame game(on_bike(0, 200));
    play_through_countdown(game);
    finish_the_level(game);
    EXPECT_EQ(best_time::stored(game.prefs(), 0, 0), 200);
    const std::string& line = game.level().BestTimeText->text();
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(line.rfind("TIME ", 0), 0u) << line;
    EXPECT_NE(line.find("   BEST 0:02.00"), std::string::npos) << line;
}

TEST(BestTimeHud, TheTimeToBeatIsTheChosenBikesBestOrNothing) {
    struct Case {
        int bike;
        int stored;
        const char* shown;
    };
    for (const Case& c : {Case{0, 1234, "BEST 0:12.34"}, Case{2, 6001, "BEST 1:00.01"}, Case{1, 0, ""}}) {
        // Each case needs its own game, since the stored best is passed in through the options it
        // is built with.
        LevelGame game(on_bike(c.bike, c.stored));
        game.step_frames(1);
        EXPECT_EQ(game.level().TimeToBeatText->text(), c.shown) << "bike " << c.bike;
    }
}

TEST(BestTimeFinish, AFailedRunKeepsNoTime) {
    LevelGame game(on_bike(0, 0));
    play_through_countdown(game);
    // With one try left, the crash ends the run instead of bringing the bike back at a checkpoint.
    game.level().Counter = 1;
    game.crash_rider();
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().GameOver); }, 3.0));
    EXPECT_EQ(best_time::stored(game.prefs(), 0, 0), 0);
}

TEST(BestTimeFinish, ARevivedRunFinishesWithoutABestTime) {
    LevelGame game(on_bike(0, 0));
    play_through_countdown(game);
    // Riding to 13 passes the second checkpoint, and collecting one after the start is what makes
    // the revive button usable.
    ASSERT_TRUE(game.ride_to(13.0f));
    ASSERT_TRUE(game.stop_bike());
    // The run is ended by the clock here, not by a crash: with 1.2 seconds left it runs out well
    // within the 3 seconds allowed.
    game.timer().currentTimeLeft = 1.2f;
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().GameOver); }, 3.0));
    // An advert can lie over the failed panel. It is closed first, and one frame is stepped,
    // before the revive button is clicked.
    if (game.ads().screen.full_screen_showing()) {
        game.close_advert();
        game.step_frames(1);
    }
    ASSERT_TRUE(click(game, "RewardButton"));
    game.watch_advert();
    game.step_seconds(1.2);
    ASSERT_TRUE(game.level().revived);
    finish_the_level(game);
    EXPECT_EQ(best_time::stored(game.prefs(), 0, 0), 0) << "a revive puts time back on the clock";
    EXPECT_EQ(game.level().BestTimeText->text(), "REVIVED RUN: NO BEST TIME");
    EXPECT_EQ(game.level().MedalText->text(), "");
}

}  // namespace
}  // namespace game
