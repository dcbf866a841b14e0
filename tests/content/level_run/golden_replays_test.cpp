// Every built-in level has a golden replay in tests/data/replays: played headless, it must end as its
// stored report says (outcome, level time, frames, final state hash). When a change to the physics,
// the bikes or the levels is meant to move them, re-record them all with tools/record-golden-replays.sh.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/replay_files.h"
#include "content/level_run/level_run.h"
#include "content/levels/level_files.h"
#include "tests/support/case_names.h"

namespace content {
namespace {

constexpr const char* re_record = "re-record with tools/record-golden-replays.sh if the change is meant";

std::vector<int> level_indices() {
    std::vector<int> indices;
    for (const LevelFile& file : level_files()) indices.push_back(file.index);
    return indices;
}

class GoldenReplay : public ::testing::TestWithParam<int> {};

TEST_P(GoldenReplay, EndsAsItsReportSays) {
    const std::string stem = fmt::format("{}/level_{:02}", NOCTURNE_GOLDEN_REPLAYS, GetParam());
    const game::replay::ReplayRead read = app::load_replay(stem + ".replay");
    ASSERT_TRUE(read) << read.error << "; " << re_record;
    std::ifstream expected_file(stem + ".json");
    ASSERT_TRUE(expected_file) << "no expected report " << stem << ".json; " << re_record;
    const nlohmann::json expected = nlohmann::json::parse(expected_file, nullptr, false);
    ASSERT_FALSE(expected.is_discarded()) << stem << ".json is not JSON";

    LevelRun run(LevelRunSettings{.level = GetParam()});
    const nlohmann::json report = nlohmann::json::parse(report_json(run.play(*read.replay)));
    ASSERT_TRUE(run.error().empty()) << run.error();
    for (const char* field : {"outcome", "level_time", "frames", "crashes", "coins", "state_hash"}) {
        EXPECT_EQ(report.at(field), expected.at(field)) << field << " of level " << GetParam() << "; " << re_record;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, GoldenReplay, ::testing::ValuesIn(level_indices()),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return harness::case_name(fmt::format("level {:02}", level.param));
                         });

}  // namespace
}  // namespace content
