// Medals: the thresholds of each level and the medal a time earns at and around them.
#include <gtest/gtest.h>

#include "game/levels.h"
#include "game/records/medals.h"

namespace game::medals {
namespace {

// Thresholds are in hundredths of a second while the clock is in seconds, so a clock of 180 s is
// 18000. Levels 0 and 4 get half of that, 9000, as bronze. Level 19 keeps its 25326 under 300 s,
// but under 200 s bronze comes down to 19000, inside the 20000 of the clock. Level -1 has no ride,
// so 60 s gives a sixth, a quarter and a half of 6000.
TEST(MedalThresholds, FromTheScriptedRideWhereThereIsOneElseFromTheClock) {
    struct Case {
        int level;
        float clock;
        Thresholds expected;
    };
    for (const Case& c : {Case{0, 180.0f, {1428, 2077, 9000}}, Case{4, 180.0f, {1917, 2789, 9000}},
                          Case{10, 180.0f, {9312, 13544, 16930}}, Case{19, 300.0f, {13929, 20261, 25326}},
                          Case{19, 200.0f, {13929, 20261, 19000}}, Case{-1, 60.0f, {1000, 1500, 3000}}}) {
        const Thresholds got = thresholds(c.level, c.clock);
        EXPECT_EQ(got.gold, c.expected.gold) << "level " << c.level;
        EXPECT_EQ(got.silver, c.expected.silver) << "level " << c.level;
        EXPECT_EQ(got.bronze, c.expected.bronze) << "level " << c.level;
    }
}

TEST(MedalThresholds, EveryLevelOrdersGoldSilverBronzeInsideItsClock) {
    for (int level = 0; level < levels::count; ++level) {
        // Marathon levels are judged against their own longer clock, as a bronze fit for it could
        // lie beyond 180 s.
        const float clock = levels::is_marathon(level) ? levels::marathon_seconds : 180.0f;
        const Thresholds t = thresholds(level, clock);
        EXPECT_LT(t.gold, t.silver) << level;
        EXPECT_LT(t.silver, t.bronze) << level;
        EXPECT_LT(t.bronze, static_cast<int>(clock * 100.0f)) << level;
    }
}

TEST(MedalFor, AtAndAroundEachThreshold) {
    // Each limit belongs to the better medal: 1000 is still gold and 1001 is silver. Zero and
    // negative times earn none, although they lie below the gold limit.
    const Thresholds limits{1000, 2000, 3000};
    struct Case {
        int hundredths;
        Medal medal;
    };
    for (const Case& c : {Case{1, Medal::gold}, Case{999, Medal::gold}, Case{1000, Medal::gold}, Case{1001, Medal::silver},
                          Case{2000, Medal::silver}, Case{2001, Medal::bronze}, Case{3000, Medal::bronze},
                          Case{3001, Medal::none}, Case{0, Medal::none}, Case{-1, Medal::none}}) {
        EXPECT_EQ(medal_for(c.hundredths, limits), c.medal) << c.hundredths;
    }
}

TEST(MedalName, TheWordsOnThePanel) {
    EXPECT_EQ(name(Medal::gold), "GOLD");
    EXPECT_EQ(name(Medal::silver), "SILVER");
    EXPECT_EQ(name(Medal::bronze), "BRONZE");
    EXPECT_EQ(name(Medal::none), "");
}

}  // namespace
}  // namespace game::medals
