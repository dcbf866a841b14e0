#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/levels/level_def.h"

namespace harness {
class LevelGame;
}

namespace content::testing {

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

/// How a rider rides one level: the throttle held, leaning by the nose, and the steps.
struct RiderPlan {
    int level = 0;
    std::vector<RiderStep> steps;
};

/// Reads the plans of a plan file: an object from level index to a list of steps, each
/// {"at": x, "cap": m/s} or {"at": x, "wait": group, "index": i, "safe_above": v} (or "safe_below").
/// A level the file leaves out is ridden flat out. Throws on a malformed file.
std::vector<RiderPlan> read_rider_plans(std::string_view json_text);

/// The plan for a built-in level, from tests/content/levels/rider_plans.json.
RiderPlan rider_plan(int level_index);

/// What a scripted run of a level came to, as the player would see it.
struct LevelRun {
    bool finished = false;
    bool failed = false;
    int crashes = 0;
    /// Times the rider stood and waited for a trap.
    int stops = 0;
    /// From the controls coming on to the finish, seconds of game time.
    double seconds = 0.0;
    float top_speed = 0.0f;
    /// The bike's farthest x, for a message when it does not finish.
    float farthest_x = 0.0f;
    /// The x of each crash.
    std::vector<float> crash_x;
};

/// Plays the level scene on `game` through its countdown and rides bike 0 by
/// `plan` until the rider finishes or the level fails (tries or time gone).
LevelRun ride_level_scene(harness::LevelGame& game, const LevelDef& level, const RiderPlan& plan);

}  // namespace content::testing
