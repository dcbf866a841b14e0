#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/clip_synth.h"

namespace engine::synth {

namespace {

// Adds noise shaped by `shape` to a looping buffer, filtered round the loop so it has no seam.
void add_looped_noise(Buffer& out, Biquad shape, std::uint64_t seed) {
    Buffer noise_only(out.seconds(), true);
    Noise noise(seed);
    for (float& x : noise_only.samples()) x = noise.next();
    filter(noise_only, shape);
    for (std::size_t n = 0; n < out.size(); ++n) out.add(n, noise_only.get(n));
}

}  // namespace

void engine_loop(Buffer& out) {
    // One second of a single-cylinder motor at 40 firings per second; the
    // bike's pitch of 0.5 to 2.2 turns that into 20 to 88. Each firing is an
    // exhaust pop ringing at 110 and 260 Hz; firings vary in strength (the
    // table repeats every loop) and every other one is weaker, which gives the
    // roughness. Under it a 40 Hz hum and its 20 Hz half-order. Everything
    // repeats a whole number of times per second, so the loop has no seam.
    constexpr double firing_hz = 40.0;
    constexpr int firings = 40;
    std::array<float, firings> strength{};
    Noise jitter(301);
    for (int k = 0; k < firings; ++k) strength[k] = (k % 2 == 0 ? 1.0f : 0.75f) + 0.15f * jitter.next();

    Buffer hiss(out.seconds(), true);
    add_looped_noise(hiss, Biquad::band_pass(900.0, 0.8), 302);
    std::vector<float>& samples = out.samples();
    const auto pop = [](double tau) { return (1.0 - std::exp(-tau / 0.0012)) * std::exp(-tau / 0.0055); };
    const auto ring = [](double tau) { return std::sin(two_pi * 110.0 * tau) + 0.45 * std::sin(two_pi * 260.0 * tau); };
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        const double phase = t * firing_hz;
        const int k = static_cast<int>(phase) % firings;
        const int previous = (k + firings - 1) % firings;
        const double tau = (phase - std::floor(phase)) / firing_hz;
        const double tail = tau + 1.0 / firing_hz;  // the previous firing still rings faintly
        const double pops = strength[k] * pop(tau) * ring(tau) + strength[previous] * pop(tail) * ring(tail);
        const double rasp = hiss.get(n) * 0.35 * strength[k] * std::exp(-tau / 0.012);
        const double hum = 0.25 * std::sin(two_pi * 40.0 * t) + 0.12 * std::sin(two_pi * 20.0 * t);
        samples[n] = static_cast<float>(pops + rasp + hum);
    }
    filter(out, Biquad::low_pass(4000.0, 0.7));
}

void crowd_groan(Buffer& out) {
    // "Ooh" from fourteen voices: buzzing sawtooth voices between 110 and 210 Hz
    // that come in at slightly different times and sag in pitch, shaped by the
    // formants of the vowel "oo" (about 320, 850 and 2400 Hz).
    const double length = out.seconds();
    constexpr int voices = 14;
    Buffer raw(length, false);
    std::vector<float>& mix = raw.samples();
    Noise pick(310);
    for (int v = 0; v < voices; ++v) {
        const double base = 160.0 + 50.0 * pick.next();
        const double entry = 0.1 + 0.1 * pick.next();
        const double wobble = 3.0 * pick.next();
        const double level = 0.8 + 0.2 * pick.next();
        double phase = 0.0;
        double advance = 0.0;  // cycles per frame
        for (std::size_t n = Buffer::frame_at(entry); n < mix.size(); ++n) {
            const double t = static_cast<double>(n) / rate;
            const double rise = std::min(1.0, (t - entry) / 0.3);
            const double fall = std::clamp((length - t) / 0.9, 0.0, 1.0);
            mix[n] += static_cast<float>(level * rise * fall * (2.0 * phase - 1.0));
            // The voice's pitch is worked out every 16 frames: the vibrato is far slower than that.
            if (n % 16 == 0) {
                const double vibrato = 1.0 + 0.008 * std::sin(two_pi * 5.2 * t + wobble);
                advance = base * (1.04 - 0.1 * t / length) * vibrato / rate;
            }
            phase += advance;
            phase -= std::floor(phase);
        }
    }
    Biquad low = Biquad::band_pass(320.0, 4.0);
    Biquad mid = Biquad::band_pass(850.0, 5.0);
    Biquad high = Biquad::band_pass(2400.0, 6.0);
    std::vector<float>& vowel = out.samples();
    for (std::size_t n = 0; n < mix.size(); ++n) {
        vowel[n] = low.process(mix[n]) + 0.5f * mid.process(mix[n]) + 0.15f * high.process(mix[n]);
    }
    add_noise_burst(out, 0.1, length - 0.1, 0.8, 0.05f, Biquad::band_pass(500.0, 1.0), 311);
}

void ghost_wail(Buffer& out) {
    // Eight seconds of night wind, swelling twice per loop, with two ghostly
    // wails that glide up about five semitones and sink back. Each wail starts
    // and ends in silence inside the loop, and the wind repeats exactly.
    const double length = out.seconds();
    add_looped_noise(out, Biquad::band_pass(380.0, 0.6), 320);
    filter(out, Biquad::low_pass(1200.0, 0.7));
    std::vector<float>& samples = out.samples();
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        const double gust = 0.6 + 0.3 * std::sin(two_pi * 2.0 * t / length) + 0.1 * std::sin(two_pi * t / length + 1.3);
        samples[n] *= static_cast<float>(0.8 * gust);
    }
    struct Wail {
        double start;
        double base_hz;
    };
    constexpr std::array<Wail, 2> wails{{{0.6, 520.0}, {4.6, 390.0}}};
    constexpr double wail_length = 3.2;
    for (const Wail& wail : wails) {
        const auto semitones = [](double t) {
            const double u = t / wail_length;
            return 5.0 * std::sin(0.5 * two_pi * u) - 2.0 * u + 0.3 * std::sin(two_pi * 5.5 * t);
        };
        const auto swell = [](double t) {
            const double s = std::sin(0.5 * two_pi * t / wail_length);
            return s * s;
        };
        // A breathy voice: the fundamental and two weaker harmonics.
        for (int harmonic = 1; harmonic <= 3; ++harmonic) {
            const double weight = harmonic == 1 ? 0.5 : (harmonic == 2 ? 0.12 : 0.05);
            add_glide(
                out, wail.start, wail_length,
                [&, harmonic](double t) { return harmonic * wail.base_hz * std::pow(2.0, semitones(t) / 12.0); },
                [&, weight](double t) { return weight * swell(t); });
        }
    }
}

}  // namespace engine::synth
