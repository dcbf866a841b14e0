// Every level played in the level scene, as `nocturne --level N` opens it, by the scripted rider: every
// level on the first bike, on which the plans are tuned, and a few on the bikes the garage sells.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "content/levels/level_loader.h"
#include "game/store_keys.h"
#include "tests/content/levels/level_rider.h"
#include "tests/support/level_game.h"

namespace content {
namespace {

/// The level index and the bike ridden.
using LevelOnBike = std::tuple<int, int>;

class LevelRun : public ::testing::TestWithParam<LevelOnBike> {};

TEST_P(LevelRun, TheScriptedRiderFinishesWithTriesAndTimeToSpare) {
    const auto [index, bike] = GetParam();
    const LevelLoad load = load_level(index);
    ASSERT_TRUE(load) << load.error;
    const LevelDef& level = *load.level;

    harness::LevelGameOptions options;
    options.level_index = index;
    options.levels = load_level;
    options.store = [bike](platform::PreferencesStore& store) {
        harness::LevelGameOptions::returning_player(store);
        store.set_int(game::keys::SaveBikeValue, bike);
    };
    harness::LevelGame game(options);
    const testing::LevelRun run = testing::ride_level_scene(game, level, testing::rider_plan(index));
    const float length = level.finish_x - level.start_x;
    std::printf("level %d on bike %d: %.0f m, %.2f s of %.0f (%.0f%% of the clock), %d crashes, top speed %.1f m/s, %d stops\n",
                index, bike, length, run.seconds, level.time, 100.0 * run.seconds / level.time, run.crashes,
                run.top_speed, run.stops);
    for (const float x : run.crash_x) std::printf("  crashed at x %.1f\n", x);

    ASSERT_TRUE(run.finished) << "the rider must reach the finish at x " << level.finish_x << "; got to x "
                              << run.farthest_x << (run.failed ? ", and the level failed" : "");
    EXPECT_LT(run.crashes, 3) << "the rider must finish on the three tries a level gives";
    EXPECT_LT(run.seconds, level.time) << "the level must be finished inside its clock";
}

std::string level_and_bike(const ::testing::TestParamInfo<LevelOnBike>& info) {
    return "level_" + std::to_string(std::get<0>(info.param)) + "_bike_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelRun, ::testing::Combine(::testing::Range(0, 20), ::testing::Values(0, 1, 2)),
                         level_and_bike);

}  // namespace
}  // namespace content
