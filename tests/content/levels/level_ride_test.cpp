// Every authored level ridden headless from its start by a scripted rider on the first bike.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/levels/level_loader.h"
#include "tests/content/levels/scripted_rider.h"
#include "tests/support/game_app.h"

namespace content {
namespace {

// Rides levels 0 to 4, one per test case: the level is loaded, handed to the scripted rider in a
// fresh headless app, and judged by the result that comes back. The figures are printed before the
// checks, so a failing ride still shows its time and speed.
class LevelRide : public ::testing::TestWithParam<int> {};

TEST_P(LevelRide, TheScriptedRiderFinishesWithoutACrashInsideTheTime) {
    const LevelLoad load = load_level(GetParam());
    ASSERT_TRUE(load) << load.error;
    const LevelDef& level = *load.level;

    harness::GameApp app;
    const testing::RideResult ride = testing::ride_level(app, level);
    std::printf("level %d: %.2f s of %.0f, top speed %.1f m/s, longest air %.2f s, leaning %.2f s, stopped %.1f m past the finish\n",
                level.index, ride.seconds, level.time, ride.top_speed, ride.longest_air, ride.leaning,
                ride.stopped_past_finish);

    EXPECT_FALSE(ride.crashed) << "the rider crashed at x " << ride.farthest_x;
    // Falling short ends the test, since the time and stopping distance would then mean nothing; a
    // crash alone does not.
    ASSERT_TRUE(ride.finished) << "the rider must reach the finish at x " << level.finish_x << "; got to x "
                               << ride.farthest_x;
    EXPECT_LT(ride.seconds, level.time) << "the level must be ridden inside its time";
    ASSERT_TRUE(ride.last_checkpoint) << "the rider must have recorded checkpoints on the way";
    // Names count from 1, so with 3 checkpoints the last must be "Checkpoint 3".
    EXPECT_EQ(ride.last_checkpoint->name(), "Checkpoint " + std::to_string(level.checkpoints.size()))
        << "the rider must collect the last checkpoint before the finish";
    EXPECT_LT(ride.stopped_past_finish, 30.0f) << "the bike must come to rest on the flat past the finish";
}

// The end of Range is left out, so 5 is not ridden.
INSTANTIATE_TEST_SUITE_P(Levels0To4, LevelRide, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& level) { return "level_" + std::to_string(level.param); });

}  // namespace
}  // namespace content
