#include "tests/content/levels/level_rider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/world/obstacle_controller.h"
#include "tests/support/level_game.h"

namespace content::testing {

namespace {

using game::Motorcycle_Controller;

// The rider brakes once the bike runs this much over its speed cap, m/s.
constexpr float cap_brake_margin = 1.0f;
// Below this the bike counts as standing, m/s.
constexpr float standing_speed = 0.4f;
// The nose rules of the ride test: lean back in the air while the nose is down, forward when it rears.
constexpr float nose_down_in_air = 8.0f;
constexpr float nose_up = 30.0f;

class KeyHold {
public:
    KeyHold(harness::LevelGame& game, engine::Key key) : game_(game), key_(key) {}
    void set(bool held) {
        if (held == held_) return;
        held_ = held;
        held ? game_.hold_key(key_) : game_.release_key(key_);
    }

private:
    harness::LevelGame& game_;
    engine::Key key_;
    bool held_ = false;
};

float pitch_of(const engine::Transform& chassis) {
    const float z = chassis.euler_angles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// From a stand the bike gains about 2.4 m/s every second; the rider allows for being slower or quicker.
constexpr float standing_start_acceleration = 2.4f;
constexpr double early_share = 0.75, late_share = 1.25;
// After reaching the trap the bike needs this long to be past it, seconds.
constexpr double passing_seconds = 0.6;
constexpr double look_step_seconds = 0.05;

/// A trap's driven value, moving back and forth between its limits at its speed.
struct TrapPhase {
    float value = 0.0f;
    bool rising = true;
    float low = 0.0f, high = 0.0f, speed = 0.0f;

    /// Where it will be `seconds` from now.
    TrapPhase after(double seconds) const {
        TrapPhase next = *this;
        float travel = speed * static_cast<float>(seconds);
        while (travel > 0.0f && high > low) {
            const float room = next.rising ? high - next.value : next.value - low;
            if (travel <= room) {
                next.value += next.rising ? travel : -travel;
                break;
            }
            next.value = next.rising ? high : low;
            travel -= room;
            next.rising = !next.rising;
        }
        return next;
    }
};

bool trap_phase(engine::World& world, const LevelDef& level, const RiderStep& step, TrapPhase& out) {
    engine::Object* root = world.find("Level_" + std::to_string(level.index + 1));
    engine::Object* group = root ? root->find_child(step.group) : nullptr;
    engine::Object* trap = group ? group->child(static_cast<std::size_t>(step.index)) : nullptr;
    auto* drive = trap ? trap->get_component_in_children<game::ObstacleController>() : nullptr;
    if (!drive || !drive->X_Axis) return false;
    const engine::Transform& moved = drive->X_Axis->transform();
    if (drive->Rz) {
        out = {moved.euler_angles().z, !drive->ToggleR, drive->Max / 12.0f, drive->Max, drive->Speed};
    } else {
        const int axis = drive->Mx ? 0 : drive->My ? 1 : 2;
        out = {moved.local_position()[axis], !drive->Toggle, -drive->Max, drive->Max, drive->Speed};
    }
    return true;
}

float trap_x(engine::World& world, const LevelDef& level, const RiderStep& step) {
    engine::Object* root = world.find("Level_" + std::to_string(level.index + 1));
    engine::Object* group = root ? root->find_child(step.group) : nullptr;
    engine::Object* trap = group ? group->child(static_cast<std::size_t>(step.index)) : nullptr;
    return trap ? trap->transform().position().x : 0.0f;
}

/// Whether a bike standing `distance` short of the trap can set off now and pass it while it is safe.
bool safe_to_go(const TrapPhase& phase, const RiderStep& step, float distance) {
    const double reach = std::sqrt(2.0 * std::max(distance, 0.5f) / standing_start_acceleration);
    for (double t = reach * early_share; t <= reach * late_share + passing_seconds; t += look_step_seconds) {
        const float value = phase.after(t).value;
        if (step.safe_above ? value < step.safe_value : value > step.safe_value) return false;
    }
    return true;
}

}  // namespace

LevelRun ride_level_scene(harness::LevelGame& game, const LevelDef& level, const RiderPlan& plan) {
    harness::play_through_countdown(game);
    LevelRun run;
    const double started = game.engine().clock().time();
    KeyHold throttle(game, engine::Key::up), brake(game, engine::Key::down);
    KeyHold lean_back(game, engine::Key::left), lean_forward(game, engine::Key::right);

    enum class Mode { riding, stopping, waiting } mode = Mode::riding;
    std::size_t next_step = 0;
    const RiderStep* waiting_for = nullptr;
    float cap = 0.0f;
    engine::ObjectRef bike;
    bool was_crashed = false;
    const auto frames = static_cast<int>(std::lround((level.time + 10.0) / harness::LevelGame::frame_time));
    for (int frame = 0; frame < frames; ++frame) {
        game::GamePlay& controller = game.level();
        // The chassis crossing the line completes the level even with the rider down, as the game has it.
        if (game::BodyTrigger::finish || controller.isComplete) {
            run.finished = true;
            break;
        }
        if (controller.isGameOver) {
            run.failed = true;
            break;
        }
        const bool crashed = Motorcycle_Controller::crashed;
        if (crashed && !was_crashed) run.crash_x.push_back(game.bike_x());
        was_crashed = crashed;
        if (controller.CurrentBall != bike) {
            // A new bike at a checkpoint: the plan picks up from where it stands.
            bike = controller.CurrentBall;
            mode = Mode::riding;
            const float x = game.bike_x();
            next_step = 0;
            cap = 0.0f;
            for (const RiderStep& step : plan.steps) {
                if (step.x > x) break;
                if (step.kind == RiderStep::Kind::cap_speed) cap = step.speed;
                ++next_step;
            }
        }
        if (crashed || !bike) {
            throttle.set(false);
            brake.set(false);
            lean_back.set(false);
            lean_forward.set(false);
            game.step_frames(1);
            continue;
        }

        Motorcycle_Controller& rider = game.bike();
        const float x = game.bike_x();
        const float speed = glm::length(rider.body->velocity());
        run.farthest_x = std::max(run.farthest_x, x);
        run.top_speed = std::max(run.top_speed, speed);
        while (mode == Mode::riding && next_step < plan.steps.size() && plan.steps[next_step].x <= x) {
            const RiderStep& step = plan.steps[next_step++];
            if (step.kind == RiderStep::Kind::cap_speed) {
                cap = step.speed;
            } else {
                mode = Mode::stopping;
                waiting_for = &step;
                ++run.stops;
            }
        }
        if (mode == Mode::stopping && speed < standing_speed) mode = Mode::waiting;
        if (mode == Mode::waiting) {
            TrapPhase phase;
            const bool known = trap_phase(game.world(), level, *waiting_for, phase);
            if (!known || safe_to_go(phase, *waiting_for, trap_x(game.world(), level, *waiting_for) - x)) {
                mode = Mode::riding;
            }
        }

        const float pitch = pitch_of(rider.body->object().transform());
        const bool over_cap = cap > 0.0f && speed > cap + cap_brake_margin;
        throttle.set(mode == Mode::riding && (cap <= 0.0f || speed < cap));
        brake.set(mode != Mode::riding || over_cap);
        lean_back.set(rider.inAir && pitch < -nose_down_in_air);
        lean_forward.set(pitch > nose_up);
        game.step_frames(1);
    }
    run.seconds = game.engine().clock().time() - started;
    // Each crash took a try; a revive would give them back, and the rider never takes one.
    run.crashes = 3 - game.level().Counter;
    throttle.set(false);
    brake.set(false);
    lean_back.set(false);
    lean_forward.set(false);
    return run;
}

}  // namespace content::testing
