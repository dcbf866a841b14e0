#include "content/level_run/level_rider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "content/level_run/rider_plans_text.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/bike/motorcycle_controller.h"
#include "game/world/obstacle_controller.h"

namespace content {

namespace {

using game::Motorcycle_Controller;

// The rider brakes once the bike runs this much over its speed cap, m/s.
constexpr float cap_brake_margin = 1.0f;
// Below this the bike counts as standing, m/s.
constexpr float standing_speed = 0.4f;
// In the air, lean back while the nose is down by more than this; anywhere, lean forward while
// it is up by more than this, degrees.
constexpr float nose_down_in_air = 8.0f;
constexpr float nose_up = 30.0f;

// From a stand the bike gains about 2.4 m/s every second; the rider allows for being slower or quicker.
constexpr float standing_start_acceleration = 2.4f;
constexpr double early_share = 0.75, late_share = 1.25;
// After reaching the trap the bike needs this long to be past it, seconds.
constexpr double passing_seconds = 0.6;
constexpr double look_step_seconds = 0.05;

/// The chassis' pitch about z, degrees in (−180, 180]: positive is nose up.
float pitch_of(const engine::Transform& chassis) {
    const float z = chassis.euler_angles().z;
    return z > 180.0f ? z - 360.0f : z;
}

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

engine::Object* trap_of(engine::World& world, int level, const RiderStep& step) {
    engine::Object* root = world.find("Level_" + std::to_string(level + 1));
    engine::Object* group = root ? root->find_child(step.group) : nullptr;
    return group ? group->child(static_cast<std::size_t>(step.index)) : nullptr;
}

std::optional<TrapPhase> trap_phase(engine::Object& trap) {
    auto* drive = trap.get_component_in_children<game::ObstacleController>();
    if (!drive || !drive->X_Axis) return std::nullopt;
    const engine::Transform& moved = drive->X_Axis->transform();
    if (drive->Rz) return TrapPhase{moved.euler_angles().z, !drive->ToggleR, drive->Max / 12.0f, drive->Max, drive->Speed};
    const int axis = drive->Mx ? 0 : drive->My ? 1 : 2;
    return TrapPhase{moved.local_position()[axis], !drive->Toggle, -drive->Max, drive->Max, drive->Speed};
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

std::vector<RiderPlan> read_rider_plans(std::string_view json_text) {
    const nlohmann::json file = nlohmann::json::parse(json_text);
    std::vector<RiderPlan> plans;
    for (const auto& [level, steps] : file.items()) {
        RiderPlan plan{std::stoi(level), {}};
        for (const auto& item : steps) {
            RiderStep step;
            step.x = item.at("at").get<float>();
            if (item.contains("cap")) {
                step.kind = RiderStep::Kind::cap_speed;
                step.speed = item.at("cap").get<float>();
            } else {
                step.kind = RiderStep::Kind::wait_for_trap;
                step.group = item.at("wait").get<std::string>();
                step.index = item.at("index").get<int>();
                step.safe_above = item.contains("safe_above");
                step.safe_value = item.at(step.safe_above ? "safe_above" : "safe_below").get<float>();
            }
            plan.steps.push_back(step);
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

RiderPlan rider_plan(int level_index) {
    for (RiderPlan& plan : read_rider_plans(rider_plans_text)) {
        if (plan.level == level_index) return plan;
    }
    return RiderPlan{level_index, {}};
}

void KeyHold::set(bool held) {
    if (held == held_) return;
    held_ = held;
    input_.queue(engine::KeyInput{key_, held});
}

LevelRider::LevelRider(engine::Input& input, engine::World& world, RiderPlan plan)
    : world_(world), plan_(std::move(plan)), throttle_(input, engine::Key::up), brake_(input, engine::Key::down),
      lean_back_(input, engine::Key::left), lean_forward_(input, engine::Key::right) {}

void LevelRider::take_up_plan(float x) {
    mode_ = Mode::riding;
    next_step_ = 0;
    cap_ = 0.0f;
    for (const RiderStep& step : plan_.steps) {
        if (step.x > x) break;
        if (step.kind == RiderStep::Kind::cap_speed) cap_ = step.speed;
        ++next_step_;
    }
}

void LevelRider::take_steps(float x) {
    while (mode_ == Mode::riding && next_step_ < plan_.steps.size() && plan_.steps[next_step_].x <= x) {
        const RiderStep& step = plan_.steps[next_step_++];
        if (step.kind == RiderStep::Kind::cap_speed) {
            cap_ = step.speed;
        } else {
            mode_ = Mode::stopping;
            waiting_for_ = &step;
            ++stops_;
        }
    }
}

bool LevelRider::trap_is_safe(float x) const {
    engine::Object* trap = trap_of(world_, plan_.level, *waiting_for_);
    const std::optional<TrapPhase> phase = trap ? trap_phase(*trap) : std::nullopt;
    // A trap the plan names wrongly is not waited for.
    return !phase || safe_to_go(*phase, *waiting_for_, trap->transform().position().x - x);
}

void LevelRider::steer(const Motorcycle_Controller& bike) {
    if (Motorcycle_Controller::crashed || !bike.body) {
        let_go();
        return;
    }
    const engine::Transform& chassis = bike.body->object().transform();
    const float x = chassis.position().x;
    if (bike.object().ref() != bike_) {
        bike_ = bike.object().ref();
        take_up_plan(x);
    }
    const float speed = glm::length(bike.body->velocity());
    take_steps(x);
    if (mode_ == Mode::stopping && speed < standing_speed) mode_ = Mode::waiting;
    if (mode_ == Mode::waiting && trap_is_safe(x)) mode_ = Mode::riding;

    const float pitch = pitch_of(chassis);
    const bool over_cap = cap_ > 0.0f && speed > cap_ + cap_brake_margin;
    throttle_.set(mode_ == Mode::riding && (cap_ <= 0.0f || speed < cap_));
    brake_.set(mode_ != Mode::riding || over_cap);
    lean_back_.set(bike.inAir && pitch < -nose_down_in_air);
    lean_forward_.set(pitch > nose_up);
}

void LevelRider::let_go() {
    throttle_.set(false);
    brake_.set(false);
    lean_back_.set(false);
    lean_forward_.set(false);
}

}  // namespace content
