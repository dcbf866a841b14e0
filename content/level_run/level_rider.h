#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/input/input_events.h"

namespace engine {
class Input;
class World;
}  // namespace engine

namespace game {
class Motorcycle_Controller;
}

namespace content {

/// One step of a rider's plan, taken when the bike's chassis first passes `x`.
struct RiderStep {
    enum class Kind {
        /// Hold the throttle only below `speed` (m/s) from here on; 0 lifts the cap.
        cap_speed,
        /// Brake to a stand, then wait for the trap to open and ride on.
        wait_for_trap,
    };
    Kind kind = Kind::cap_speed;
    float x = 0.0f;
    float speed = 0.0f;
    /// The trap watched: the group under the level root ("Traps", "Obstacles") and its place in it.
    std::string group = "Traps";
    int index = 0;
    /// The trap is safe to pass while its driven value (swing degrees, or local position along its
    /// axis) is above `safe_value` (`safe_above`) or below it. The rider rides on once the trap,
    /// as it will move, stays safe for the time the bike needs to reach and pass it.
    float safe_value = 0.0f;
    bool safe_above = true;
};

/// How the scripted rider rides one level: the throttle held, leaning by the nose, and the steps.
struct RiderPlan {
    int level = 0;
    std::vector<RiderStep> steps;
};

/// Reads the plans of a plan file: an object from level index to a list of steps, each
/// {"at": x, "cap": m/s} or {"at": x, "wait": group, "index": i, "safe_above": v} (or "safe_below").
/// Throws on a malformed file.
std::vector<RiderPlan> read_rider_plans(std::string_view json_text);

/// The plan for a built-in level, from content/level_run/rider_plans.json (built into the program);
/// a level the file leaves out is ridden flat out.
RiderPlan rider_plan(int level_index);

/// A held key, pressed and let go only when the wanted state changes.
class KeyHold {
public:
    KeyHold(engine::Input& input, engine::Key key) : input_(input), key_(key) {}
    void set(bool held);
    bool held() const { return held_; }

private:
    engine::Input& input_;
    engine::Key key_;
    bool held_ = false;
};

/// The scripted rider, its hands on the keys through the input module as a player's are: the
/// throttle held (under the plan's speed caps), leaning back in the air while the nose is down and
/// forward while it rears, and standing before a trap of its plan until it is safe to pass. The
/// headless runner's bot and the levels' tests ride with it.
class LevelRider {
public:
    /// `world` holds the level whose traps the plan watches.
    LevelRider(engine::Input& input, engine::World& world, RiderPlan plan);

    /// Sets the keys for the next frame from how `bike` sits now. A new bike (a checkpoint's,
    /// after a crash) takes the plan up from where it stands; a crashed rider lets go.
    void steer(const game::Motorcycle_Controller& bike);
    void let_go();

    bool leaning() const { return lean_back_.held() || lean_forward_.held(); }
    /// Times the rider stood and waited for a trap.
    int stops() const { return stops_; }

private:
    enum class Mode { riding, stopping, waiting };

    void take_up_plan(float x);
    void take_steps(float x);
    bool trap_is_safe(float x) const;

    engine::World& world_;
    RiderPlan plan_;
    KeyHold throttle_;
    KeyHold brake_;
    KeyHold lean_back_;
    KeyHold lean_forward_;
    Mode mode_ = Mode::riding;
    std::size_t next_step_ = 0;
    const RiderStep* waiting_for_ = nullptr;
    float cap_ = 0.0f;
    engine::ObjectRef bike_;
    int stops_ = 0;
};

}  // namespace content
