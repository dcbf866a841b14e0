// The window's recorded runs on disk: saved whole, read back with their path in any refusal,
// and pruned to the newest unfinished ones and every finished one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <fmt/format.h>

#include "app/replay_files.h"
#include "tests/platform/temp_directory.h"

namespace app {
namespace {

// Builds run files in a temporary folder through save_replay and run_file_name, prunes them, and
// reads the folder and its replays back. The fixture supplies the folder and a set of the names in
// it, so the pruning test can judge by what is left on disk. The refusal test writes its own
// broken file there and compares the whole error text, path included.
class RunsFolder : public ::testing::Test {
protected:
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) found.insert(entry.path().filename().string());
        return found;
    }

    // Its own folder per test: ctest runs the cases side by side.
    platform::testing::TempDirectory temp_;
    // Declared after temp_ because members are initialised in order and this one takes its path
    // from it.
    const std::filesystem::path folder_ = temp_.path();
};

TEST_F(RunsFolder, KeepsTheNewestTwentyUnfinishedRunsAndEveryFinishedOne) {
    game::replay::Replay replay;
    replay.build = "test";
    replay.inputs.add_frame(0.5);
    for (int i = 0; i < 30; ++i) {
        // The two-digit second keeps the stamps in time order as text: run 8 is 030008, ahead of
        // run 10 at 030010.
        const std::string stamp = fmt::format("20261225-0300{:02}-000", i);
        // Runs 0, 10 and 20 are saved as finished, which leaves 27 unfinished. Pruning to twenty
        // drops the seven oldest of those, runs 1 to 7, so run 8 is the oldest unfinished one
        // kept.
        ASSERT_EQ(save_replay(folder_ / run_file_name(stamp, 1, i % 10 == 0), replay), std::nullopt);
    }
    std::ofstream(folder_ / "notes.txt") << "not a run";

    EXPECT_TRUE(prune_runs(folder_).empty());
    const std::set<std::string> kept = names();
    EXPECT_EQ(kept.size(), 20u + 3u + 1u) << "twenty unfinished, the three finished, the other file";
    EXPECT_TRUE(kept.contains("notes.txt"));
    EXPECT_TRUE(kept.contains(run_file_name("20261225-030000-000", 1, true))) << "the oldest finished run stays";
    EXPECT_TRUE(kept.contains(run_file_name("20261225-030008-000", 1, false))) << "the twentieth newest unfinished";
    EXPECT_FALSE(kept.contains(run_file_name("20261225-030007-000", 1, false))) << "an older unfinished run goes";
    EXPECT_TRUE(kept.contains(run_file_name("20261225-030029-000", 1, false)));

    const game::replay::ReplayRead read = load_replay(folder_ / run_file_name("20261225-030029-000", 1, false));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.replay->inputs.seconds(), 0.5);
}

TEST_F(RunsFolder, ARefusalNamesTheFile) {
    const std::filesystem::path file = folder_ / "cut.replay";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load_replay opens the file.
    std::ofstream(file) << "nocturne-replay 2\nbuild x\n";
    EXPECT_EQ(load_replay(file).error, file.string() + ": truncated: the file stops before its \"end\" line");
    EXPECT_EQ(load_replay(folder_ / "missing.replay").error, (folder_ / "missing.replay").string() + ": cannot be opened");
}

}  // namespace
}  // namespace app
