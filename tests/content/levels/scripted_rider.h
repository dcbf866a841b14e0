#pragma once

#include "content/levels/level_def.h"
#include "engine/core/handle.h"
#include "engine/input/input_events.h"

namespace harness {
class GameApp;
}

namespace game {
class Motorcycle_Controller;
}

namespace content::testing {

/// How a scripted rider rides: the throttle always held, and leans only by a simple rule.
struct RiderRules {
    /// In the air, lean back while the nose is down by more than this, degrees.
    float nose_down_in_air = 8.0f;
    /// Anywhere, lean forward while the nose is up by more than this, degrees.
    float nose_up = 30.0f;
    /// False for a rider who only holds the throttle.
    bool leans = true;
};

/// A held key, pressed and let go only when the wanted state changes.
class KeyHold {
public:
    KeyHold(harness::GameApp& app, engine::Key key) : app_(app), key_(key) {}
    void set(bool held);
    bool held() const { return held_; }

private:
    harness::GameApp& app_;
    engine::Key key_;
    bool held_ = false;
};

/// The scripted rider's hands on the keys: the throttle held, leans by the rules.
class RiderHands {
public:
    RiderHands(harness::GameApp& app, const RiderRules& rules);
    /// Sets the keys for the next frame from how the bike sits now.
    void steer(const game::Motorcycle_Controller& bike);
    bool leaning() const { return lean_back_.held() || lean_forward_.held(); }
    void let_go();

private:
    RiderRules rules_;
    KeyHold throttle_;
    KeyHold lean_back_;
    KeyHold lean_forward_;
};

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

/// Builds the level's root in `app`, puts bike 0 at its spawn point and rides
/// it by `rules` until the rider finishes, crashes or the level's time runs out.
RideResult ride_level(harness::GameApp& app, const LevelDef& level, const RiderRules& rules = {});

}  // namespace content::testing
