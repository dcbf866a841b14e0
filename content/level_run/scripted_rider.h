#pragma once

#include "engine/input/input_events.h"

namespace engine {
class Input;
}

namespace game {
class Motorcycle_Controller;
}

namespace content {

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
    KeyHold(engine::Input& input, engine::Key key) : input_(input), key_(key) {}
    void set(bool held);
    bool held() const { return held_; }

private:
    engine::Input& input_;
    engine::Key key_;
    bool held_ = false;
};

/// The scripted rider's hands on the keys, through the input module as a player's are:
/// the throttle held, leans by the rules. The levels' tests and the headless runner's bot ride with it.
class RiderHands {
public:
    RiderHands(engine::Input& input, const RiderRules& rules);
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

}  // namespace content
