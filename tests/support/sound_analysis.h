#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

// What tests measure in sound mixed through OpenAL's loopback device.
namespace harness {

/// The rate tests mix at.
inline constexpr int mix_rate = 44100;

/// Sum of both channels of interleaved stereo frames.
inline std::vector<float> mono(std::span<const float> stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i] + stereo[2 * i + 1];
    return out;
}

/// Amplitude of one frequency in the samples (Goertzel), about 1 for a full-scale sine.
inline double tone_level(std::span<const float> samples, double hz) {
    const double w = 6.283185307179586 * hz / mix_rate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(samples.size());
}

/// Frequency from the rising zero crossings, timed between the first and the last.
inline double measured_frequency(std::span<const float> samples) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            // Where the line between the two samples meets zero.
            const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0.0 : (crossings - 1) * mix_rate / (last - first);
}

inline double rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

/// The loudest sample of either channel, of full scale.
inline float peak(std::span<const float> samples) {
    float loudest = 0.0f;
    for (float x : samples) loudest = std::max(loudest, std::abs(x));
    return loudest;
}

}  // namespace harness
