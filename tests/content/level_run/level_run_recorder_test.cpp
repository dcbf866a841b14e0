// Level runs recorded in the app however they were reached, as the window records them: a run
// reached through the menu's level selection and ridden by injected input with a focus-loss pause on
// the way, the next level after its finish, and that level's restart; each played back headless by
// the runner ends the same, to the bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "content/level_run/level_rider.h"
#include "content/level_run/level_run.h"
#include "content/level_run/level_run_recorder.h"
#include "content/levels/level_loader.h"
#include "engine/core/engine.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/store_keys.h"
#include "tests/support/level_game.h"
#include "tests/support/menu_game.h"

namespace content {
namespace {

/// A run the recorder handed over, with what the app showed as it ended.
struct KeptRun {
    game::replay::Replay replay;
    bool finished = false;
    std::uint64_t state_hash = 0;
    double ridden_seconds = 0.0;
};

/// The menu's levels: the short flat level at every index.
LevelLoad flat_level(int index) {
    LevelLoad load = parse_level(harness::flat_level_text(), "level.json");
    if (load) set_level_index(*load.level, index);
    return load;
}

double ridden_seconds() {
    const game::TimerGame* timer = game::TimerGame::Instance.get();
    return timer ? timer->riddenSeconds : 0.0;
}

/// What the app showed at the end of each frame, before a scene load could take it away.
class LastFrame : public engine::EngineModule {
public:
    explicit LastFrame(const engine::World& world) : world_(world) {}
    void on_scene_loaded() override { finished_ = false; }
    void on_render() override {
        state_hash = state_hash_of(world_);
        // The clock as the finish left it, or as it reads now.
        if (!finished_) ridden = ridden_seconds();
        finished_ = level_finished();
    }
    std::uint64_t state_hash = 0;
    double ridden = 0.0;

private:
    const engine::World& world_;
    bool finished_ = false;
};

class TheAppsRecorder : public ::testing::Test {
protected:
    TheAppsRecorder()
        : game_(options()),
          last_frame_(game_.engine().add_module(std::make_unique<LastFrame>(game_.world()))),
          recorder_(game_.engine().add_module(std::make_unique<LevelRunRecorder>(
              game_.engine(), [this](game::replay::Replay run, bool finished) {
                  kept_.push_back({std::move(run), finished, last_frame_.state_hash, last_frame_.ridden});
              }))) {}

    static harness::MenuGameOptions options() {
        harness::MenuGameOptions menu;
        menu.store = [](platform::PreferencesStore& store) {
            harness::MenuGameOptions::returning_player(store);
            store.set_int(game::keys::LevelSelection, 1);
        };
        return menu;
    }

    /// Steps `frames` frames with the scripted rider's hands on the keys once the controls are up,
    /// or until the finish.
    void ride(LevelRider& rider, int frames) {
        for (int frame = 0; frame < frames && !level_finished(); ++frame) {
            const game::GamePlay* level = game::GamePlay::Instance.get();
            engine::Object* bike = level && level->Input && level->Input->active_in_hierarchy()
                                       ? level->CurrentBall.get()
                                       : nullptr;
            if (auto* controller = bike ? bike->get_component<game::Motorcycle_Controller>() : nullptr) {
                rider.steer(*controller);
            } else {
                rider.let_go();
            }
            game_.step_frames(1);
        }
    }

    /// The kept run played headless as `nocturne-run --replay` plays it, after a trip through its text.
    LevelReport replayed(const KeptRun& run) {
        const game::replay::ReplayRead read = game::replay::read_replay(game::replay::write_replay(run.replay));
        EXPECT_TRUE(read) << read.error;
        LevelRun headless(LevelRunSettings{.level = run.replay.level, .levels = flat_level});
        LevelReport report = headless.play(*read.replay);
        EXPECT_TRUE(headless.error().empty()) << headless.error();
        return report;
    }

    harness::MenuGame game_;
    LastFrame& last_frame_;
    LevelRunRecorder& recorder_;
    std::vector<KeptRun> kept_;
};

TEST_F(TheAppsRecorder, RecordsRunsReachedThroughTheMenuTheNextLevelAndARestartAndTheRunnerReplaysThemTheSame) {
    game_.step_frames(1);
    EXPECT_FALSE(recorder_.recording()) << "the menu is not a level run";
    game_.tap("LevelButton1");
    game_.tap("SelectButton");
    ASSERT_TRUE(game_.step_until_scene_loaded(3.2));
    ASSERT_TRUE(recorder_.recording());
    if (game_.ads().screen.full_screen_showing()) game_.close_advert();

    LevelRider rider(game_.input(), game_.world(), RiderPlan{});
    game_.step_seconds(7.2);  // the countdown
    ride(rider, 120);
    // The window loses its focus: the ride pauses with its panel up until the player resumes.
    game_.engine().pause_app(true);
    game_.step_seconds(1.0);
    game_.engine().pause_app(false);
    game_.tap("ResumeButton");
    ride(rider, 3000);
    ASSERT_TRUE(level_finished()) << "the rider must finish the flat level";
    rider.let_go();
    game_.step_seconds(6.0);  // the complete panel comes up, with an advert over it
    if (game_.ads().screen.full_screen_showing()) game_.close_advert();
    game_.tap("NextButton");
    ASSERT_TRUE(game_.step_until_scene_loaded(4.5));
    ASSERT_EQ(kept_.size(), 1u) << "leaving the level ends its run";

    // The next level, restarted in play, and the restarted run left half-way when the app closes.
    for (const char* way_on : {"ResetButton", ""}) {
        if (game_.ads().screen.full_screen_showing()) game_.close_advert();
        LevelRider next_rider(game_.input(), game_.world(), RiderPlan{});
        game_.step_seconds(7.2);
        ride(next_rider, 90);
        if (*way_on) {
            game_.tap(way_on);
            ASSERT_TRUE(game_.step_until_scene_loaded(4.5));
        }
    }
    recorder_.end_run();
    ASSERT_EQ(kept_.size(), 3u);

    const KeptRun& first = kept_[0];
    EXPECT_EQ(first.replay.level, 0);
    EXPECT_TRUE(first.finished);
    ASSERT_EQ(first.replay.inputs.pauses().size(), 2u) << "the focus loss and its return";
    EXPECT_EQ(first.replay.inputs.pauses()[1].frame - first.replay.inputs.pauses()[0].frame, 60u);
    const LevelReport first_report = replayed(first);
    EXPECT_EQ(outcome_name(first_report.outcome), "finished");
    EXPECT_EQ(first_report.state_hash, first.state_hash) << "the replay ends where the run did, to the bit";
    EXPECT_EQ(first_report.level_time, first.ridden_seconds) << "the level clock reads the same";
    EXPECT_EQ(first_report.frames, first.replay.inputs.frames());

    for (std::size_t i = 1; i < kept_.size(); ++i) {
        const KeptRun& run = kept_[i];
        EXPECT_EQ(run.replay.level, 1) << "run " << i + 1;
        const LevelReport report = replayed(run);
        EXPECT_EQ(report.outcome == RunOutcome::finished, run.finished) << "run " << i + 1;
        EXPECT_EQ(report.state_hash, run.state_hash) << "run " << i + 1;
        EXPECT_EQ(report.level_time, run.ridden_seconds) << "run " << i + 1;
    }
    EXPECT_NE(kept_[1].replay.random, first.replay.random) << "the first run drew random numbers";
    EXPECT_FALSE(kept_[1].replay.ignored_layers.empty()) << "the first bike set the layers apart, and they stay so";
    EXPECT_FALSE(kept_[2].replay.held.empty()) << "the throttle held through the restart";
    std::printf("the finished run: %.3f s on the clock, %llu frames, its physics phase %g; the next ones %g and %g\n",
                first.ridden_seconds, static_cast<unsigned long long>(first.replay.inputs.frames()),
                first.replay.clock.physics_phase, kept_[1].replay.clock.physics_phase, kept_[2].replay.clock.physics_phase);
}

}  // namespace
}  // namespace content
