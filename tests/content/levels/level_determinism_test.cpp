// The whole of level 0 in the level scene, ridden by the scripted rider: the same inputs give the
// same run, body by body after every physics step, whether the rider rides again or its recorded
// input is played back; and the run ends where it ended when the stored hash was taken.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/level_run/level_rider.h"
#include "content/levels/level_loader.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"
#include "engine/physics/physics.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "tests/support/level_game.h"

namespace content {
namespace {

/// The final state of the rider's run through level 0 (FNV-1a over every body's name and state).
/// It changes whenever the physics, the bike, the rider, the level file or the level scene does:
/// then check that the change was meant, and store the value the failure prints.
constexpr std::uint64_t expected_final_state_hash = 0xf8905cd14cf6bcb5ull;

/// After the finish, the panels open and the bike rolls on: part of the run too, seconds.
constexpr double after_finish_seconds = 3.0;
/// Frames of riding before the rider pauses the game for a second.
constexpr int pause_after_frames = 120;

struct BodyState {
    std::string name;
    std::array<float, 13> values;
};
using StepState = std::vector<BodyState>;

StepState snapshot(const engine::World& world) {
    StepState state;
    world.for_each_object([&state](engine::Object& object) {
        const engine::RigidBody* body = object.get_component<engine::RigidBody>();
        if (!body) return;
        const engine::Vec3 p = body->position();
        const engine::Quat q = body->rotation();
        const engine::Vec3 v = body->velocity();
        const engine::Vec3 w = body->angular_velocity();
        state.push_back({object.name(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z}});
    });
    return state;
}

/// Keeps every body's state after each physics step: added after the physics world, it runs after its step.
class BodyJournal : public engine::EngineModule {
public:
    explicit BodyJournal(const engine::World& world) : world_(world) {}
    void on_physics_step(double) override { steps.push_back(snapshot(world_)); }

    std::vector<StepState> steps;

private:
    const engine::World& world_;
};

struct LevelRun {
    std::vector<StepState> steps;
    engine::InputRecording inputs;
    bool finished = false;
};

/// Level 0 as the player enters it, its bodies journaled and its input recorded.
class LevelZero {
public:
    LevelZero()
        : game_(options()), journal_(game_.engine().add_module(std::make_unique<BodyJournal>(game_.world()))),
          recorder_(game_.engine().add_module(
              std::make_unique<engine::InputRecorder>(game_.engine().clock(), game_.input()))) {}

    /// The scripted rider from the countdown to the finish, with a pause on the way
    /// (taps on the pause and resume buttons), and on a little past the finish.
    LevelRun ride() {
        harness::play_through_countdown(game_);
        LevelRider rider(game_.input(), game_.world(), rider_plan(0));
        const auto frames = static_cast<int>(std::lround(load_level(0).level->time / harness::LevelGame::frame_time));
        for (int frame = 0; frame < frames && !game::BodyTrigger::finish && !game::Motorcycle_Controller::crashed;
             ++frame) {
            if (frame == pause_after_frames) {
                harness::tap(game_, "PauseButton");
                game_.step_seconds(1.0);
                harness::tap(game_, "ResumeButton");
            }
            rider.steer(game_.bike());
            game_.step_frames(1);
        }
        run_.finished = game::BodyTrigger::finish;
        rider.let_go();
        game_.step_seconds(after_finish_seconds);
        return finish();
    }

    /// The input of `recorded`, frame by frame, and nothing else.
    LevelRun replay(const LevelRun& recorded) {
        engine::InputPlayback playback(recorded.inputs);
        while (!playback.done()) game_.step_frames(1, playback.play_next_frame(game_.engine()));
        return finish();
    }

private:
    static harness::LevelGameOptions options() {
        harness::LevelGameOptions level;
        level.levels = load_level;
        return level;
    }

    LevelRun finish() {
        run_.steps = std::move(journal_.steps);
        run_.inputs = recorder_.recording();
        return std::move(run_);
    }

    harness::LevelGame game_;
    BodyJournal& journal_;
    engine::InputRecorder& recorder_;
    LevelRun run_;
};

std::uint64_t fnv1a(const StepState& state) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ull;
        }
    };
    for (const BodyState& body : state) {
        mix(body.name.data(), body.name.size());
        mix(body.values.data(), sizeof(body.values));
    }
    return hash;
}

/// Passes when both runs have the same bodies in the same states after every step; else says where they part.
::testing::AssertionResult same_run(const LevelRun& first, const LevelRun& second) {
    if (first.steps.size() != second.steps.size()) {
        return ::testing::AssertionFailure()
               << "the runs took " << first.steps.size() << " and " << second.steps.size() << " physics steps";
    }
    for (std::size_t step = 0; step < first.steps.size(); ++step) {
        const StepState& a = first.steps[step];
        const StepState& b = second.steps[step];
        if (a.size() != b.size()) {
            return ::testing::AssertionFailure()
                   << "after step " << step + 1 << " there are " << a.size() << " and " << b.size() << " bodies";
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].name != b[i].name || std::memcmp(a[i].values.data(), b[i].values.data(), sizeof(a[i].values))) {
                return ::testing::AssertionFailure()
                       << "body " << i << " (" << a[i].name << ") differs after physics step " << step + 1;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(LevelDeterminism, TheScriptedRiderRidesLevelZeroTheSameWayTwiceAndAsItsReplay) {
    const LevelRun first = LevelZero().ride();
    ASSERT_TRUE(first.finished) << "the rider must finish level 0, or the comparison proves little";
    ASSERT_FALSE(first.steps.empty());
    ASSERT_FALSE(first.inputs.events().empty());

    EXPECT_TRUE(same_run(first, LevelZero().ride())) << "the rider riding again";
    EXPECT_TRUE(same_run(first, LevelZero().replay(first))) << "the recorded input played back";

    const std::uint64_t hash = fnv1a(first.steps.back());
    EXPECT_EQ(hash, expected_final_state_hash)
        << "level 0's run ends in a new state; if the change is meant, store expected_final_state_hash = 0x"
        << std::hex << hash << "ull";
}

}  // namespace
}  // namespace content
