// The benchmark's figures: frames per second over the whole run, nearest-rank percentiles, the maximum.
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_statistics.h"

namespace app {
namespace {

TEST(FrameStatistics, NearestRankPercentilesAndTheRate) {
    std::vector<double> frames(98, 0.010);
    frames.push_back(0.050);
    frames.push_back(0.100);  // the slowest frame, first in no particular order
    std::swap(frames.front(), frames.back());
    const FrameStatistics statistics = frame_statistics(frames);
    EXPECT_DOUBLE_EQ(statistics.p50_ms, 10.0);
    EXPECT_DOUBLE_EQ(statistics.p99_ms, 50.0) << "the 99th of 100 frames";
    EXPECT_DOUBLE_EQ(statistics.max_ms, 100.0);
    EXPECT_NEAR(statistics.frames_per_second, 100.0 / 1.13, 1e-9);
    EXPECT_EQ(benchmark_line(statistics, 100, 1.13, 2048),
              "benchmark: 100 frames in 1.13 s, 88.5 fps, frame time p50 10.00 ms, p99 50.00 ms, max 100.00 ms, "
              "peak RSS 2 MB");
}

TEST(FrameStatistics, NoFramesGiveZeros) {
    const FrameStatistics statistics = frame_statistics({});
    EXPECT_EQ(statistics.frames_per_second, 0.0);
    EXPECT_EQ(statistics.max_ms, 0.0);
    EXPECT_GT(peak_resident_kb(), 0) << "this process has some memory";
}

}  // namespace
}  // namespace app
