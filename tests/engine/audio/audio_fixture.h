#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace engine::testing {

inline constexpr int mix_rate = 44100;

/// A pure tone at 0.4 of full scale to listen for: `hz` should fit a whole
/// number of times into the analysis windows the tests use. Two of them fit
/// the mix's headroom together, so neither is turned down for the other.
inline AudioClip sine_clip(std::string name, double hz, double seconds) {
    AudioClip clip;
    clip.name = std::move(name);
    const auto frames = static_cast<std::size_t>(std::lround(seconds * mix_rate));
    for (std::size_t n = 0; n < frames; ++n) {
        const double value = 0.4 * std::sin(6.283185307179586 * hz * static_cast<double>(n) / mix_rate);
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767.0)));
    }
    return clip;
}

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

/// Names a parameterised case after the `name` field of its parameter.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

/// An engine with the audio module on the chosen output, and small helpers
/// to make sources and step time.
class AudioTest : public ::testing::Test {
protected:
    explicit AudioTest(AudioSettings::Output output, ClipRegistry clips) {
        AudioSettings settings;
        settings.output = output;
        settings.loopback_sample_rate = mix_rate;
        audio = &engine.add_module<AudioSystem>(AudioSystem::create(engine, std::move(clips), settings));
    }

    AudioSource& add_source(const std::string& name, AudioSourceSettings settings, Object* parent = nullptr) {
        Object& object = engine.world().create(name, parent);
        return object.add_component<AudioSource>(std::move(settings));
    }

    Engine engine;
    AudioSystem* audio = nullptr;
};

}  // namespace engine::testing
