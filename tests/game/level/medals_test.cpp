// Medals: the thresholds of each level and the medal a time earns at and around them.
#include <gtest/gtest.h>

#include "game/records/medals.h"

namespace game::medals {
namespace {

TEST(MedalThresholds, FromTheScriptedRideWhereThereIsOneElseFromTheClock) {
    struct Case {
        int level;
        float clock;
        Thresholds expected;
    };
    for (const Case& c : {Case{0, 180.0f, {1433, 2085, 9000}}, Case{4, 180.0f, {1934, 2813, 9000}},
                          Case{5, 180.0f, {3000, 4500, 9000}}, Case{15, 300.0f, {5000, 7500, 15000}},
                          Case{-1, 60.0f, {1000, 1500, 3000}}}) {
        const Thresholds got = thresholds(c.level, c.clock);
        EXPECT_EQ(got.gold, c.expected.gold) << "level " << c.level;
        EXPECT_EQ(got.silver, c.expected.silver) << "level " << c.level;
        EXPECT_EQ(got.bronze, c.expected.bronze) << "level " << c.level;
    }
}

TEST(MedalThresholds, EveryLevelOrdersGoldSilverBronzeInsideItsClock) {
    for (int level = 0; level < 20; ++level) {
        const Thresholds t = thresholds(level, 180.0f);
        EXPECT_LT(t.gold, t.silver) << level;
        EXPECT_LT(t.silver, t.bronze) << level;
        EXPECT_LT(t.bronze, 18000) << level;
    }
}

TEST(MedalFor, AtAndAroundEachThreshold) {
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
