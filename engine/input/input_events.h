#pragma once

#include <cstdint>
#include <variant>

#include "engine/core/math.h"

namespace engine {

/// The keys the game and the front end read. Letters are by position on the
/// keyboard (W, A, S, D stay where they are on any layout).
enum class Key : std::uint8_t { left, right, up, down, a, d, s, w, escape, enter, space, f11, f12, count };

/// Gamepad buttons by position: south is A on one maker's pads and Cross on another's.
enum class GamepadButton : std::uint8_t {
    south,
    east,
    west,
    north,
    back,
    start,
    left_shoulder,
    right_shoulder,
    dpad_up,
    dpad_down,
    dpad_left,
    dpad_right,
    count
};

/// Sticks read −1 to 1 with +y up; triggers read 0 (released) to 1 (fully pulled).
enum class GamepadAxis : std::uint8_t { left_x, left_y, left_trigger, right_trigger, count };

enum class ScreenOrientation { portrait, landscape_left, landscape_right };

enum class PointerPhase { pressed, moved, released, cancelled };

/// A mouse button or a finger. Positions are window pixels, origin top left, y down.
struct PointerInput {
    int id = 0;
    PointerPhase phase = PointerPhase::pressed;
    Vec2 position{0.0f};
};

struct KeyInput {
    Key key;
    bool down;
};

struct GamepadButtonInput {
    GamepadButton button;
    bool down;
};

struct GamepadAxisInput {
    GamepadAxis axis;
    float value;
};

struct GamepadConnection {
    bool connected;
};

/// Device acceleration in units of g, in the phone's axes (x along the long
/// edge in landscape).
struct TiltInput {
    Vec3 acceleration;
};

/// One thing the player did, as the front end (or a test) reports it.
using InputEvent = std::variant<KeyInput, GamepadButtonInput, GamepadAxisInput, GamepadConnection, PointerInput, TiltInput>;

/// When an event took effect: with the queued events at the start of frame
/// `frame` (the first frame is 1), or between frames, just before frame
/// `frame` began (a scripted tap between two steps of a test).
struct InputTiming {
    std::uint64_t frame = 0;
    bool between_frames = false;
    bool operator==(const InputTiming&) const = default;
};

/// An event with the moment it took effect: what a recording of a run keeps,
/// and all a replay needs to give the same run.
struct TimedInput {
    InputTiming when;
    InputEvent event;
};

}  // namespace engine
