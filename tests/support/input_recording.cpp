/*
 * Copies timed input events as one engine::Input reports them and feeds them to another, frame by
 * frame.
 */
#include "tests/support/input_recording.h"

#include "engine/input/input.h"

namespace harness {

// The observer captures `this`, so the recording must stay at its address for as long as `input`
// may call it.
void InputRecording::record(engine::Input& input) {
    input.set_observer([this](const engine::TimedInput& event) { events_.push_back(event); });
}

void InputRecording::play_next_frame(engine::Input& input) const {
    // With 4 frames begun, the events stamped 5 are chosen, so this has to run before each frame.
    const std::uint64_t frame = input.frames_begun() + 1;
    for (const engine::TimedInput& recorded : events_) {
        if (recorded.when.frame != frame) continue;
        // Only scripted fingers are ever taken between frames.
        if (recorded.when.between_frames) {
            input.apply_now(std::get<engine::PointerInput>(recorded.event));
        } else {
            input.queue(recorded.event);
        }
    }
}

}  // namespace harness
