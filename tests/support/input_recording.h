#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/input_events.h"

namespace engine {
class Input;
}

namespace harness {

/// Every input an app's input module took, with when it took effect. Played
/// back into a fresh app of the same scene, frame by frame, it gives the same run.
class InputRecording {
public:
    /// Keeps what `input` takes from now on (it replaces any other observer).
    void record(engine::Input& input);
    /// Before the next frame of `input` begins: the taps recorded between
    /// frames there go in now, the events of that frame's start are queued.
    void play_next_frame(engine::Input& input) const;

    const std::vector<engine::TimedInput>& events() const { return events_; }

private:
    std::vector<engine::TimedInput> events_;
};

}  // namespace harness
