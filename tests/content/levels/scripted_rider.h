#pragma once

#include "content/levels/level_def.h"
#include "engine/core/handle.h"

namespace harness {
class GameApp;
}

namespace content::testing {

/// What a ride from the start of a level came to.
struct RideResult {
    bool finished = false;
    bool crashed = false;
    /// From the first throttle to the rider's finish (or the end of the ride), seconds.
    double seconds = 0.0;
    /// Where the chassis came to rest after the finish, metres past the finish line.
    float stopped_past_finish = 0.0f;
    float top_speed = 0.0f;
    /// The longest time with the rear wheel off the ground, seconds.
    double longest_air = 0.0;
    /// Seconds with a lean key held.
    double leaning = 0.0;
    /// The checkpoint recorded last when the rider finished (or crashed).
    engine::ObjectRef last_checkpoint;
    /// The chassis' farthest x.
    float farthest_x = 0.0f;
};

/// Builds the level's root in `app`, puts bike 0 at its spawn point and rides it with the
/// scripted rider (content::LevelRider, on the level's plan) until it finishes, crashes or the
/// level's time runs out.
RideResult ride_level(harness::GameApp& app, const LevelDef& level);

}  // namespace content::testing
