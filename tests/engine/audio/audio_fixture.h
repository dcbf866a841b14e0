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
#include "tests/support/sound_analysis.h"

namespace engine::testing {

using harness::mix_rate;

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

using harness::measured_frequency;
using harness::mono;
using harness::rms;
using harness::tone_level;

/// Names a parameterised case after the `name` field of its parameter.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

/// An engine with the audio module on the chosen output, and small helpers
/// to make sources and step time.
class AudioTest : public ::testing::Test {
protected:
    explicit AudioTest(AudioSettings::Output output, ClipRegistry clips, bool wait_for_clips = true) {
        AudioSettings settings;
        settings.output = output;
        settings.wait_for_clips = wait_for_clips;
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
