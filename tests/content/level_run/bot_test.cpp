// The headless runner's bot rides every built-in level to its finish as `nocturne-run --level N --bot`
// rides it, with tries and time to spare: on the first bike, on which the plans are tuned, and on the
// bikes the garage sells.
#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

#include <fmt/format.h>

#include "content/level_run/level_rider.h"
#include "content/level_run/level_run.h"
#include "content/levels/level_files.h"
#include "content/levels/level_loader.h"
#include "tests/support/case_names.h"

namespace content {
namespace {

// Runs the bot over each level that level_files lists, once per bike, and separately checks how
// rider plans are read from JSON. The level list is taken when the tests are registered, so a
// level added to level_files gets its cases with no change here. Each case loads the level for its
// clock and finish line, then lets a LevelRun ride it and judges the report against them.
std::vector<int> level_indices() {
    std::vector<int> indices;
    for (const LevelFile& file : level_files()) indices.push_back(file.index);
    return indices;
}

/// The level index and the bike ridden.
using LevelOnBike = std::tuple<int, int>;

class TheBot : public ::testing::TestWithParam<LevelOnBike> {};

TEST_P(TheBot, FinishesTheLevelWithTriesAndTimeToSpare) {
    const auto [index, bike] = GetParam();
    const LevelLoad load = load_level(index);
    // The level is dereferenced just below, so a failed load has to end the case here.
    ASSERT_TRUE(load) << load.error;
    const LevelDef& level = *load.level;

    LevelRun run(LevelRunSettings{.level = index, .bike = bike});
    const LevelReport report = run.ride_with_bot();
    std::printf("level %d on bike %d: %.0f m, %.2f s of %.0f (%.0f%% of the clock), %d crashes, %zu checkpoints\n",
                index, bike, level.finish_x - level.start_x, report.level_time, level.time,
                100.0 * report.level_time / level.time, report.crashes, report.checkpoints.size());

    // Compared by name so that a failure prints the outcome in words. It ends the case because the
    // crash and clock limits below are about a finished ride.
    ASSERT_EQ(outcome_name(report.outcome), "finished")
        << "the bot must reach the finish at x " << level.finish_x << " (its plan: content/level_run/rider_plans.json)";
    EXPECT_LT(report.crashes, 3) << "the bot must finish on the three tries a level gives";
    EXPECT_LT(report.level_time, level.time) << "the level must be finished inside its clock";
}

// Combine crosses the levels with bikes 0, 1 and 2, so each level makes three cases.
INSTANTIATE_TEST_SUITE_P(BuiltInLevels, TheBot,
                         ::testing::Combine(::testing::ValuesIn(level_indices()), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<LevelOnBike>& run) {
                             // GoogleTest takes no spaces in a case name, so the readable text
                             // goes through case_name first. The two-digit level keeps names in
                             // level order when sorted.
                             return harness::case_name(
                                 fmt::format("level {:02} bike {}", std::get<0>(run.param), std::get<1>(run.param)));
                         });

TEST(RiderPlans, ReadEveryKindOfStepAndRefuseAMalformedFile) {
    // The object's key is the level number and its array holds the steps in order. A step with
    // "cap" limits the speed; one with "wait" names a group and an index in it, plus a safe_below
    // or safe_above bound.
    const std::vector<RiderPlan> plans = read_rider_plans(R"({"3": [{"at": 1.5, "cap": 6},
        {"at": 9, "wait": "Obstacles", "index": 2, "safe_below": -1}, {"at": 12, "wait": "Traps", "index": 0, "safe_above": 75}]})");
    // The size checks end the test before plans[0] or its steps are indexed out of range.
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].level, 3);
    ASSERT_EQ(plans[0].steps.size(), 3u);
    EXPECT_EQ(plans[0].steps[0].kind, RiderStep::Kind::cap_speed);
    EXPECT_EQ(plans[0].steps[0].speed, 6.0f);
    EXPECT_EQ(plans[0].steps[1].kind, RiderStep::Kind::wait_for_trap);
    EXPECT_EQ(plans[0].steps[1].group, "Obstacles");
    // Both bounds land in safe_value, and this flag tells which side of it is safe: false for
    // safe_below -1, true for safe_above 75.
    EXPECT_FALSE(plans[0].steps[1].safe_above);
    EXPECT_EQ(plans[0].steps[1].safe_value, -1.0f);
    EXPECT_TRUE(plans[0].steps[2].safe_above);
    EXPECT_THROW(read_rider_plans(R"({"3": [{"at": 1, "wait": "Traps"}]})"), std::exception) << "a wait with no index";

    // An empty plan is a valid answer for a level, so the check on level 9 is the one that shows
    // the built-in plans were found.
    EXPECT_TRUE(rider_plan(0).steps.empty()) << "the first level is ridden flat out";
    EXPECT_FALSE(rider_plan(9).steps.empty()) << "the built-in plans are in the program";
}

}  // namespace
}  // namespace content
