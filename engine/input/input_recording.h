#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/input/input_events.h"

namespace engine {

class Clock;
class Input;

/// Frames in a row that lasted the same time: a headless run is one span,
/// a window's run as many as its frame times changed.
struct FrameSpan {
    std::uint64_t count = 0;
    double seconds = 0.0;
    bool operator==(const FrameSpan&) const = default;
};

/// Every input a run's input module took, with when it took effect, and how
/// long each frame lasted. Played back into a fresh engine of the same scene,
/// frame by frame with the same frame times, it gives the same run.
class InputRecording {
public:
    /// Adds one frame of `seconds` to the frame times.
    void add_frame(double seconds);
    void add_event(TimedInput event) { events_.push_back(std::move(event)); }

    const std::vector<TimedInput>& events() const { return events_; }
    const std::vector<FrameSpan>& frame_spans() const { return frame_spans_; }
    /// Frames recorded.
    std::uint64_t frames() const;
    /// The recorded frames' lengths added up.
    double seconds() const;

private:
    std::vector<TimedInput> events_;
    std::vector<FrameSpan> frame_spans_;
};

/// Records a run as it happens: every input the input module takes, and each
/// frame's length from the clock. Add it to the engine before the first frame
/// to record; it replaces any other observer of the input.
class InputRecorder : public EngineModule {
public:
    InputRecorder(const Clock& clock, Input& input);
    void on_frame_begin() override;

    const InputRecording& recording() const { return recording_; }

private:
    const Clock& clock_;
    InputRecording recording_;
};

/// Plays a recording back, frame by frame, into an input module that has
/// begun as many frames as the recording had when the playback was made.
class InputPlayback {
public:
    explicit InputPlayback(const InputRecording& recording) : recording_(recording) {}

    /// Before `input` begins its next frame: the taps recorded between frames
    /// there go in now, the events of that frame's start are queued. Returns
    /// the frame's recorded length in seconds.
    double play_next_frame(Input& input);
    /// Every recorded frame has been played.
    bool done() const { return frames_played_ >= recording_.frames(); }
    std::uint64_t frames_played() const { return frames_played_; }

private:
    const InputRecording& recording_;
    std::size_t next_event_ = 0;
    std::size_t span_ = 0;
    std::uint64_t frames_into_span_ = 0;
    std::uint64_t frames_played_ = 0;
};

}  // namespace engine
