#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace app {

/// What a benchmark run prints at its end: frames per second, the frame time's
/// median, 99th percentile and maximum, and the peak resident memory.
struct FrameStatistics {
    double frames_per_second = 0.0;
    double p50_ms = 0.0;
    double p99_ms = 0.0;
    double max_ms = 0.0;
};

/// Frame times in seconds; percentiles are nearest-rank. All zero for no frames.
FrameStatistics frame_statistics(std::vector<double> frame_seconds);

/// "benchmark: 1683 frames in 4.21 s, 399.8 fps, frame time p50 2.41 ms, p99 4.87 ms, max 9.02 ms, peak RSS 212 MB"
std::string benchmark_line(const FrameStatistics& statistics, std::size_t frames, double seconds, long peak_rss_kb);

/// The process's peak resident set so far, in kilobytes (0 where it cannot be read).
long peak_resident_kb();

/// Times each frame of the window with the steady clock.
class FrameStopwatch {
public:
    void lap();
    const std::vector<double>& laps() const { return laps_; }
    double total() const;

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::vector<double> laps_;
};

}  // namespace app
