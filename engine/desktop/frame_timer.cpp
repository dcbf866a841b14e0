/*
 * Measures frames on the steady clock, which changes to the system time cannot move.
 */
#include "engine/desktop/frame_timer.h"

#include <algorithm>
#include <thread>

namespace engine {

FrameTimer::Frame FrameTimer::tick() {
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // A stall of 2 s gives 0.333 to step by and 2.0 as real.
    return Frame{std::min(real, longest_frame), real};
}

void FrameTimer::wait_until_next(double seconds) const {
    // Returns at once when that moment has passed.
    std::this_thread::sleep_until(last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(seconds)));
}

double FrameTimer::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace engine
