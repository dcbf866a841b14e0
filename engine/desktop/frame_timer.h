#pragma once

#include <chrono>

namespace engine {

/// Real time between frames on the desktop.
class FrameTimer {
public:
    /// A frame never counts for more than this, so a stall (a debugger, a
    /// dragged window) does not fling the bike across the level.
    static constexpr double longest_frame = 1.0 / 3.0;

    struct Frame {
        /// Capped at longest_frame: what the game steps by.
        double frame_seconds;
        /// What really passed.
        double real_seconds;
    };

    FrameTimer() : last_(std::chrono::steady_clock::now()), start_(last_) {}

    Frame tick();
    /// Sleeps until `seconds` have passed since the last tick.
    void wait_until_next(double seconds) const;
    /// Forgets the time since the last tick (after the window was minimised).
    void reset() { last_ = std::chrono::steady_clock::now(); }
    /// Real seconds since the timer was made.
    double elapsed() const;

private:
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
