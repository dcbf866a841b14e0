#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/input/input_events.h"

namespace engine {

class Clock;
class Engine;
class Input;

/// Frames in a row that lasted the same time: a headless run is one span,
/// a window's run as many as its frame times changed.
struct FrameSpan {
    std::uint64_t count = 0;
    double seconds = 0.0;
    bool operator==(const FrameSpan&) const = default;
};

/// The app going to the background or coming back (Engine::pause_app), just before frame `frame` began.
struct AppPause {
    std::uint64_t frame = 0;
    bool paused = false;
    bool operator==(const AppPause&) const = default;
};

/// Every input a run's input module took, with when it took effect, the app's
/// pauses and resumes, and how long each frame lasted. Played back into a fresh engine of the same scene,
/// frame by frame with the same frame times, it gives the same run.
class InputRecording {
public:
    /// Adds one frame of `seconds` to the frame times.
    void add_frame(double seconds);
    void add_event(TimedInput event) { events_.push_back(std::move(event)); }
    void add_pause(AppPause pause) { pauses_.push_back(pause); }

    const std::vector<TimedInput>& events() const { return events_; }
    const std::vector<AppPause>& pauses() const { return pauses_; }
    const std::vector<FrameSpan>& frame_spans() const { return frame_spans_; }
    /// Frames recorded.
    std::uint64_t frames() const;
    /// The recorded frames' lengths added up.
    double seconds() const;

private:
    std::vector<TimedInput> events_;
    std::vector<AppPause> pauses_;
    std::vector<FrameSpan> frame_spans_;
};

/// Records a run as it happens: every input the input module takes, the app's
/// pauses, and each frame's length from the clock, from the next frame on (its
/// frame 1). It replaces any other observer of the input.
class InputRecorder : public EngineModule {
public:
    InputRecorder(const Clock& clock, Input& input);
    void on_frame_begin() override;
    void on_app_pause(bool paused) override;

    const InputRecording& recording() const { return recording_; }
    /// Forgets what was recorded and starts a new recording from the next frame on.
    void restart();

private:
    /// The frame about to begin, counted from the recording's start.
    std::uint64_t next_frame() const;

    const Clock& clock_;
    const Input& input_;
    /// The input's frames begun before the recording's first frame.
    std::uint64_t frames_before_ = 0;
    InputRecording recording_;
};

/// Plays a recording back, frame by frame from its first, into an engine.
class InputPlayback {
public:
    explicit InputPlayback(const InputRecording& recording) : recording_(recording) {}

    /// Before `engine` begins its next frame: the app's pauses and resumes recorded
    /// there happen now, as do the taps recorded between frames, and the events of
    /// that frame's start are queued. Returns the frame's recorded length in seconds.
    double play_next_frame(Engine& engine);
    /// Every recorded frame has been played.
    bool done() const { return frames_played_ >= recording_.frames(); }
    std::uint64_t frames_played() const { return frames_played_; }

private:
    const InputRecording& recording_;
    std::size_t next_event_ = 0;
    std::size_t next_pause_ = 0;
    std::size_t span_ = 0;
    std::uint64_t frames_into_span_ = 0;
    std::uint64_t frames_played_ = 0;
};

}  // namespace engine
