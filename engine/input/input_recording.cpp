/*
 * Stores a run as events, pauses and frame lengths, and feeds them back one frame at a time. The
 * recorder shifts the input's frame numbers so that its own first frame is 1, and playback counts
 * from 1 in step with that. Playback walks the lists with cursors that only move forward, so
 * play_next_frame must be called once before each engine frame.
 */
#include "engine/input/input_recording.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {

void InputRecording::add_frame(double seconds) {
    // Lengths are compared exactly: three frames of 0.02 and one of 0.03 become the spans {3,
    // 0.02} and {1, 0.03}.
    if (frame_spans_.empty() || frame_spans_.back().seconds != seconds) {
        frame_spans_.push_back({0, seconds});
    }
    ++frame_spans_.back().count;
}

std::uint64_t InputRecording::frames() const {
    std::uint64_t frames = 0;
    for (const FrameSpan& span : frame_spans_) frames += span.count;
    return frames;
}

InputRecorder::InputRecorder(const Clock& clock, Input& input)
    : clock_(clock), input_(input), frames_before_(input.frames_begun()) {
    input.set_observer([this](const TimedInput& event) {
        TimedInput counted = event;
        // With 100 frames begun before the recording, an event stamped 101 is kept as frame 1.
        counted.when.frame -= frames_before_;
        recording_.add_event(std::move(counted));
    });
}

void InputRecorder::on_frame_begin() { recording_.add_frame(clock_.frame_time()); }

void InputRecorder::on_app_pause(bool paused) { recording_.add_pause({next_frame(), paused}); }

void InputRecorder::restart() {
    recording_ = InputRecording();
    frames_before_ = input_.frames_begun();
}

std::uint64_t InputRecorder::next_frame() const { return input_.frames_begun() + 1 - frames_before_; }

double InputRecording::seconds() const {
    double seconds = 0.0;
    for (const FrameSpan& span : frame_spans_) seconds += static_cast<double>(span.count) * span.seconds;
    return seconds;
}

double InputPlayback::play_next_frame(Engine& engine) {
    const std::uint64_t frame = frames_played_ + 1;
    for (const std::vector<AppPause>& pauses = recording_.pauses();
         next_pause_ < pauses.size() && pauses[next_pause_].frame <= frame; ++next_pause_) {
        if (pauses[next_pause_].frame == frame) engine.pause_app(pauses[next_pause_].paused);
    }
    Input& input = engine.require<Input>();
    const std::vector<TimedInput>& events = recording_.events();
    // Events are kept in the order they took effect, so frame by frame they come in order too.
    while (next_event_ < events.size() && events[next_event_].when.frame <= frame) {
        const TimedInput& recorded = events[next_event_++];
        if (recorded.when.frame != frame) continue;
        // Only scripted fingers are ever taken between frames.
        if (recorded.when.between_frames) {
            input.apply_now(std::get<PointerInput>(recorded.event));
        } else {
            input.queue(recorded.event);
        }
    }
    const std::vector<FrameSpan>& spans = recording_.frame_spans();
    // Moves on once a span is used up; the loop also steps over spans with a count of zero.
    while (span_ < spans.size() && frames_into_span_ >= spans[span_].count) {
        ++span_;
        frames_into_span_ = 0;
    }
    ++frames_played_;
    // Past the recorded end the last span's length is repeated, or 0 if no frame was recorded.
    if (span_ >= spans.size()) return spans.empty() ? 0.0 : spans.back().seconds;
    ++frames_into_span_;
    return spans[span_].seconds;
}

}  // namespace engine
