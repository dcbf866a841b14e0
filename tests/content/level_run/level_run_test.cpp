// The headless level run: a ridden run and its replay give the same report, a replay of one level
// is refused on another, and the runner sees what the test harness sees on the same input.
#include <gtest/gtest.h>

#include "content/level_run/level_run.h"
#include "content/levels/level_loader.h"
#include "engine/input/input.h"
#include "tests/support/level_game.h"

namespace content {
namespace {

// Rides levels with the bot, takes the recording from the LevelRun, and plays it again in a fresh
// LevelRun or in the test harness. The report is the common measure: outcome, clock, coins, events
// and a hash of the final world state. The ride has to come before recording() is read, since the
// replay is what that ride fed in. Other cases use a level too short on time and replays that must
// be turned down with an exact error.
TEST(LevelRun, TheBotsRunAndItsReplayGiveTheSameReportEveryTime) {
    LevelRun ridden(LevelRunSettings{.level = 0});
    const LevelReport report = ridden.ride_with_bot();
    const game::replay::Replay replay = ridden.recording();
    ASSERT_EQ(report.outcome, RunOutcome::finished);
    EXPECT_GT(report.level_time, 1.0);
    EXPECT_EQ(report.crashes, 0);
    EXPECT_FALSE(report.checkpoints.empty());
    EXPECT_EQ(report.coins, 1050) << "the finish pays 50, the complete panel 1,000";
    EXPECT_EQ(replay.level, 0);
    EXPECT_EQ(replay.inputs.frames(), report.frames);

    // The recording survives its text, and played twice it is the same run as the ride.
    const game::replay::ReplayRead read = game::replay::read_replay(game::replay::write_replay(replay));
    ASSERT_TRUE(read) << read.error;
    // Each pass builds a new LevelRun in the same process, so state left behind by an earlier run
    // would show up as a different report.
    for (int run = 0; run < 2; ++run) {
        LevelRun played(LevelRunSettings{.level = 0});
        EXPECT_EQ(report_json(played.play(*read.replay)), report_json(report)) << "replay " << run + 1;
    }
}

TEST(LevelRun, ReportsATimeOutWhenTheClockRunsOutFirst) {
    // A long flat level with a clock far too short for it.
    const std::string text = harness::flat_level_text(4.0f);
    // The loader captures text by reference, which holds because text is declared before run and
    // so outlives it.
    LevelRun run(LevelRunSettings{.level = 0, .levels = [&text](int index) {
                                      LevelLoad load = parse_level(text, "level_00.json");
                                      // The index is set on the parsed level by hand, and only
                                      // after a successful parse, as there is no level to set it
                                      // on otherwise.
                                      if (load) set_level_index(*load.level, index);
                                      return load;
                                  }});
    const LevelReport report = run.ride_with_bot();
    EXPECT_EQ(report.outcome, RunOutcome::time_out);
    // The clock is 4 s and stops with 1 s left, so the ridden time is 4 - 1 = 3 s; the tolerance
    // allows for the frame in which it stops.
    EXPECT_NEAR(report.level_time, 3.0, 0.1) << "the clock stops the rider at one second left";
    EXPECT_EQ(outcome_name(report.outcome), "time-out");
}

TEST(LevelRun, RefusesAReplayOfAnotherLevel) {
    LevelRun ridden(LevelRunSettings{.level = 0});
    // The report is dropped; the ride is here to give recording() something to hold.
    ridden.ride_with_bot();
    const game::replay::Replay replay = ridden.recording();

    LevelRun other(LevelRunSettings{.level = 1});
    const LevelReport report = other.play(replay);
    EXPECT_EQ(other.error(), "the replay is of level 0, not level 1");
    // Zero frames shows that the mismatch is found before the level is stepped at all.
    EXPECT_EQ(report.frames, 0u);

    // A copy with one extra flag, played on its own level, so the flag is the sole reason left to
    // refuse it.
    game::replay::Replay unknown = replay;
    unknown.flags.emplace_back("Rocket.lit", true);
    LevelRun same(LevelRunSettings{.level = 0});
    same.play(unknown);
    EXPECT_EQ(same.error(), "the replay keeps a flag this build does not have: Rocket.lit");
}

TEST(LevelRun, SeesWhatTheHarnessSeesOnTheSameInput) {
    LevelRun ridden(LevelRunSettings{.level = 2});
    const LevelReport report = ridden.ride_with_bot();
    const game::replay::Replay replay = ridden.recording();

    harness::LevelGameOptions options;
    options.level_index = 2;
    // The harness is given the built-in level loader, so both sides ride the same level 2.
    options.levels = load_level;
    harness::LevelGame game(options);
    // Playback feeds the recorded events to the harness's engine and returns each frame's recorded
    // length, which step_frames then uses. Stepping at a fixed length instead could let the two
    // runs drift apart.
    engine::InputPlayback playback(replay.inputs);
    while (!playback.done()) game.step_frames(1, playback.play_next_frame(game.engine()));

    // A differing count ends the test here, before the loop indexes both lists.
    ASSERT_EQ(game.events().size(), report.events.size());
    for (std::size_t i = 0; i < report.events.size(); ++i) {
        EXPECT_EQ(game.events()[i].name, report.events[i].name) << "event " << i;
        EXPECT_EQ(game.events()[i].fields, report.events[i].fields) << "event " << i;
    }
    EXPECT_EQ(game.prefs().get_int("Coins"), report.coins);
    // The events could agree while positions differ slightly, so the final world is compared by
    // its hash as well.
    EXPECT_EQ(state_hash_of(game.world()), report.state_hash);
}

}  // namespace
}  // namespace content
