#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/clip_synth.h"

namespace engine::synth {

void crash(Buffer& out) {
    // The body's thud: a low sine that drops from 125 Hz to 45 Hz in a few tens of milliseconds.
    add_glide(
        out, 0.0, 0.9, [](double t) { return 45.0 + 80.0 * std::exp(-t / 0.04); },
        [](double t) { return std::exp(-t / 0.15); });
    add_noise_burst(out, 0.0, 0.5, 0.09, 0.8f, Biquad::low_pass(700.0, 0.7), 201);
    // The bike's frame clanks and scrapes along.
    constexpr std::array<Partial, 3> clank{{{1.0, 0.25f, 0.18}, {2.63, 0.18f, 0.12}, {4.22, 0.10f, 0.08}}};
    add_struck(out, 0.01, 523.0, 1.0f, clank, 0.001);
    add_noise_burst(out, 0.02, 0.8, 0.25, 0.15f, Biquad::band_pass(2500.0, 1.2), 202);
}

void bone_crack(Buffer& out) {
    // A handful of dry snaps within 90 ms, over one short low knock.
    struct Snap {
        double at;
        float gain;
    };
    constexpr std::array<Snap, 5> snaps{{{0.000, 1.0f}, {0.017, 0.7f}, {0.029, 0.8f}, {0.052, 0.45f}, {0.086, 0.3f}}};
    for (std::size_t i = 0; i < snaps.size(); ++i) {
        add_noise_burst(out, snaps[i].at, 0.006, 0.0015, snaps[i].gain, Biquad::high_pass(1800.0, 0.7), 210 + i);
    }
    add_glide(
        out, 0.0, 0.12, [](double t) { return 140.0 + 80.0 * std::exp(-t / 0.01); },
        [](double t) { return 0.6 * std::exp(-t / 0.02); });
}

void trap_whoosh(Buffer& out) {
    // Air past a swinging blade: a noise band that sweeps up and back down as it passes.
    const double length = out.seconds();
    Noise noise(220);
    Biquad band = Biquad::band_pass(350.0, 1.2);
    std::vector<float>& samples = out.samples();
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        const double pass = std::sin(0.5 * two_pi * t / length);
        band.retune_band_pass(350.0 + 2200.0 * pass * pass, 1.2);
        samples[n] = static_cast<float>(pass * pass) * band.process(noise.next());
    }
}

void arrow_twang(Buffer& out) {
    // A bowstring on E3: the pluck bends its pitch down by 5 % in the first
    // milliseconds, and high harmonics die first.
    constexpr double root = 165.0;
    for (int k = 1; k <= 8; ++k) {
        const double decay = 0.5 / std::pow(k, 0.7);
        add_glide(
            out, 0.0, out.seconds(), [k](double t) { return k * root * (1.0 + 0.05 * std::exp(-t / 0.025)); },
            [k, decay](double t) { return std::exp(-t / decay) / k; });
    }
    add_noise_burst(out, 0.0, 0.004, 0.0015, 0.5f, Biquad::band_pass(1500.0, 1.0), 230);
}

void explosion(Buffer& out) {
    // A bright blast over a long dark rumble; low-passed noise is quiet, hence the larger gain.
    add_noise_burst(out, 0.0, 0.6, 0.15, 1.0f, Biquad::low_pass(3000.0, 0.7), 240);
    add_noise_burst(out, 0.0, out.seconds(), 0.6, 1.4f, Biquad::low_pass(220.0, 0.8), 241);
    add_glide(
        out, 0.0, 2.0, [](double t) { return 32.0 + 38.0 * std::exp(-t / 0.15); },
        [](double t) { return 0.9 * std::min(1.0, t / 0.003) * std::exp(-t / 0.5); });
    // Debris crackles, most of them early.
    Noise scatter(242);
    for (int i = 0; i < 25; ++i) {
        const double u = 0.5 * (scatter.next() + 1.0f);
        const double at = 0.05 + 1.35 * u * u;
        const float gain = (0.25f + 0.15f * scatter.next()) * static_cast<float>(std::exp(-at / 0.6));
        add_noise_burst(out, at, 0.004, 0.001, gain, Biquad::high_pass(1200.0, 0.7), 250 + i);
    }
}

}  // namespace engine::synth
