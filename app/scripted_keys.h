#pragma once

// Keys and gamepad buttons played from a text file at set times, so a picture of any moment
// (a pause, a pop-up, the finish) can be taken with --screenshot by a script, without hands.
// One event a line: "SECONDS NAME" taps (down for one frame, then up), "SECONDS +NAME" holds
// and "SECONDS -NAME" lets go; '#' starts a comment. NAME is a key (left, right, up, down,
// a, d, s, w, escape, enter, space) or a gamepad button (pad-south, pad-east, pad-west,
// pad-north, pad-back, pad-start, pad-up, pad-down, pad-left, pad-right).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_events.h"

namespace engine {
class Engine;
}

namespace app {

struct ScriptedInput {
    /// Real seconds since the start, when the event is queued.
    double seconds = 0.0;
    engine::InputEvent event;
};

struct ScriptRead {
    std::vector<ScriptedInput> inputs;
    /// The first bad line, with its number; empty when every line was read.
    std::optional<std::string> fault;
};

/// The file's events in time order (a tap gives its down and, a frame's 1/100 s later, its up).
ScriptRead parse_scripted_keys(std::string_view text);

/// Queues each event into the engine's input once the real time reaches it.
void play_scripted_keys(engine::Engine& engine, std::vector<ScriptedInput> inputs);

}  // namespace app
