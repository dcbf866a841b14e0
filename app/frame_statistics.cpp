/*
 * Measures frame times and sums them up for the benchmark's closing line. FrameStopwatch collects
 * one duration in seconds per lap, frame_statistics reduces them to a rate and percentiles in
 * milliseconds, and benchmark_line formats the result.
 */
#include "frame_statistics.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

namespace app {

namespace {

/// Nearest rank: the smallest frame time with at least `fraction` of the frames at or below it.
double percentile(const std::vector<double>& sorted, double fraction) {
    // `sorted` must be ascending and not empty. Of 10 frames, 0.5 gives rank 5, index 4, and 0.99
    // gives 9.9, rounded up to rank 10, the slowest frame.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

// Sorts its own copy, so the caller's laps keep their order. The rate is frames over total time:
// 10, 10, 10 and 30 ms make 4 / 0.06 s, about 66.7 fps.
FrameStatistics frame_statistics(std::vector<double> frame_seconds) {
    if (frame_seconds.empty()) return {};
    std::sort(frame_seconds.begin(), frame_seconds.end());
    const double total = std::accumulate(frame_seconds.begin(), frame_seconds.end(), 0.0);
    FrameStatistics statistics;
    statistics.frames_per_second = total > 0.0 ? static_cast<double>(frame_seconds.size()) / total : 0.0;
    statistics.p50_ms = percentile(frame_seconds, 0.5) * 1000.0;
    statistics.p99_ms = percentile(frame_seconds, 0.99) * 1000.0;
    statistics.max_ms = frame_seconds.back() * 1000.0;
    return statistics;
}

std::string benchmark_line(const FrameStatistics& statistics, std::size_t frames, double seconds, long peak_rss_kb) {
    return fmt::format(
        "benchmark: {} frames in {:.2f} s, {:.1f} fps, frame time p50 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms, "
        "peak RSS {} MB",
        frames, seconds, statistics.frames_per_second, statistics.p50_ms, statistics.p99_ms, statistics.max_ms,
        peak_rss_kb / 1024);
}

long peak_resident_kb() {
    rusage usage{};
    // On Linux ru_maxrss is in kilobytes.
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

// One clock reading ends this lap and starts the next, so no time falls between laps. The first
// runs from the stopwatch's construction.
void FrameStopwatch::lap() {
    const auto now = std::chrono::steady_clock::now();
    laps_.push_back(std::chrono::duration<double>(now - last_).count());
    last_ = now;
}

double FrameStopwatch::total() const { return std::accumulate(laps_.begin(), laps_.end(), 0.0); }

}  // namespace app
