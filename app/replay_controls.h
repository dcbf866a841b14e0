#pragma once

#include <cstddef>

#include "engine/input/input.h"
#include "engine/input/input_recording.h"

namespace engine {
class Engine;
}

namespace app {

/// A replay played in the window: the recording drives the game's input and frame
/// times, and the window's keys only steer the playback. Space pauses and resumes,
/// Right steps one frame while paused, Up and Down change the speed (½×, 1×, 2×, 4×).
class ReplayControls {
public:
    static constexpr double speeds[] = {0.5, 1.0, 2.0, 4.0};

    ReplayControls(engine::Engine& engine, const engine::InputRecording& recording);

    /// The window's keys, which the game never sees.
    engine::Input& window_input() { return window_input_; }
    /// One window frame: reads the keys, then plays as many recorded frames as the speed
    /// asks. False when none was played (paused, or the recording is over).
    bool step();

    bool paused() const { return paused_; }
    double speed() const { return speeds[speed_index_]; }
    bool done() const { return playback_.done(); }

private:
    bool play_one();

    engine::Engine& engine_;
    engine::Input window_input_;
    engine::InputPlayback playback_;
    std::size_t speed_index_ = 1;
    bool paused_ = false;
    /// Recorded frames owed to the speed: ½× plays one every other window frame.
    double owed_ = 0.0;
};

}  // namespace app
