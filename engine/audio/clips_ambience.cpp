#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/clip_synth.h"

namespace engine::synth {

namespace {

// Fills a looping buffer with noise shaped by `shape`, filtered round the loop so it has no seam.
void fill_looped_noise(Buffer& out, Biquad shape, std::uint64_t seed) {
    Noise noise(seed);
    for (float& x : out.samples()) x = noise.next();
    filter(out, shape);
}

// Adds what fill_looped_noise would make, times `level` (a function of the
// frame, read every 64 frames), without a buffer of its own: the noise is
// drawn twice, once to settle the filter on the loop's end and once to add.
template <class Level>
void add_looped_noise(Buffer& out, Biquad shape, std::uint64_t seed, Level level) {
    std::vector<float>& samples = out.samples();
    const std::size_t settle = std::min(samples.size(), Buffer::frame_at(0.25));
    Noise ahead(seed);
    for (std::size_t n = 0; n < samples.size() - settle; ++n) ahead.next();
    for (std::size_t n = 0; n < settle; ++n) shape.process(ahead.next());
    Noise noise(seed);
    constexpr std::size_t block = 64;
    for (std::size_t first = 0; first < samples.size(); first += block) {
        const auto gain = static_cast<float>(level(first));
        for (std::size_t n = first; n < std::min(samples.size(), first + block); ++n) {
            samples[n] += gain * shape.process(noise.next());
        }
    }
}

// A ghostly wail of 3.2 s that glides up about five semitones and sinks back,
// starting and ending in silence: a breathy voice, its fundamental and two weaker harmonics.
void add_wail(Buffer& out, double start, double base_hz, float gain) {
    constexpr double wail_length = 3.2;
    const auto semitones = [](double t) {
        const double u = t / wail_length;
        return 5.0 * std::sin(0.5 * two_pi * u) - 2.0 * u + 0.3 * std::sin(two_pi * 5.5 * t);
    };
    const auto swell = [](double t) {
        const double s = std::sin(0.5 * two_pi * t / wail_length);
        return s * s;
    };
    constexpr std::array<Harmonic, 3> breath{{{1.0, 0.5f}, {2.0, 0.12f}, {3.0, 0.05f}}};
    for (const Harmonic& harmonic : breath) {
        add_glide(
            out, start, wail_length,
            [&](double t) { return harmonic.ratio * base_hz * std::pow(2.0, semitones(t) / 12.0); },
            [&](double t) { return gain * harmonic.amplitude * swell(t); });
    }
}

// A crow's "kaah" of a third of a second: a buzzing voice rich in harmonics
// that sags in pitch, with the rasp of a fast flutter in its level. Harmonics
// above `muffled_above` Hz fade as through a two-pole low-pass: a crow far off.
void add_caw(Buffer& out, double start, double hz, float gain, double muffled_above) {
    constexpr double caw_length = 0.32;
    const auto level = [gain](double t) {
        const double rise = std::min(1.0, t / 0.025);
        const double fall = std::clamp((caw_length - t) / 0.12, 0.0, 1.0);
        const double rasp = 0.7 + 0.3 * std::sin(two_pi * 70.0 * t);
        return gain * rise * fall * rasp;
    };
    for (int harmonic = 1; harmonic <= 8; ++harmonic) {
        // Strongest around the third and fourth harmonics, where a crow's call is nasal.
        const double muffle = 1.0 / std::sqrt(1.0 + std::pow(harmonic * hz / muffled_above, 4.0));
        const double weight = muffle / (1.0 + 0.35 * std::abs(harmonic - 3.5));
        add_glide(
            out, start, caw_length, [=](double t) { return harmonic * hz * (1.0 - 0.18 * t / caw_length); },
            [=](double t) { return weight / harmonic * 2.0 * level(t); });
    }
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
    fill_looped_noise(hiss, Biquad::band_pass(900.0, 0.8), 302);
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
    fill_looped_noise(out, Biquad::band_pass(380.0, 0.6), 320);
    filter(out, Biquad::low_pass(1200.0, 0.7));
    std::vector<float>& samples = out.samples();
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        const double gust = 0.6 + 0.3 * std::sin(two_pi * 2.0 * t / length) + 0.1 * std::sin(two_pi * t / length + 1.3);
        samples[n] *= static_cast<float>(0.8 * gust);
    }
    add_wail(out, 0.6, 520.0, 1.0f);
    add_wail(out, 4.6, 390.0, 1.0f);
}

void graveyard_night(Buffer& out) {
    // The graveyard under the music, half a minute that loops: wind in two
    // layers that gust at their own slow paces, a bell tolling twice far off
    // (on D, the level music's key), crows calling from the trees twice, and
    // one faint wail. Each event starts and dies away inside the loop; the
    // gusts repeat a whole number of times per loop.
    const double length = out.seconds();
    // Made straight into the clip, with no buffers beside it. The gusts are seconds long: worked out every 64
    // frames, they sound the same for a fraction of the work.
    const auto loop_phase = [length](std::size_t frame) { return static_cast<double>(frame) / rate / length; };
    add_looped_noise(out, Biquad::band_pass(160.0, 0.7), 330, [&](std::size_t frame) {
        const double u = loop_phase(frame);
        return 0.9 * (0.65 + 0.25 * std::sin(two_pi * 3.0 * u) + 0.1 * std::sin(two_pi * 7.0 * u + 0.4));
    });
    add_looped_noise(out, Biquad::band_pass(520.0, 1.2), 331, [&](std::size_t frame) {
        const double lift = 0.5 + 0.5 * std::sin(two_pi * 5.0 * loop_phase(frame) + 2.1);
        return 0.7 * lift * lift * lift;
    });
    // Far away only the low partials carry: the bell's are all low, and the crows' fall away above 2.5 kHz.
    constexpr std::array<Partial, 5> distant_bell{
        {{0.5, 0.6f, 4.0}, {1.0, 0.7f, 2.6}, {1.183, 0.45f, 2.0}, {1.506, 0.25f, 1.4}, {2.0, 0.5f, 1.6}}};
    for (double at : {3.0, 6.2}) add_struck(out, at, note_hz(50), 0.5f, distant_bell, 0.006);
    struct Caw {
        double at;
        double hz;
    };
    constexpr std::array<Caw, 7> caws{
        {{13.0, 560.0}, {13.45, 540.0}, {14.0, 575.0}, {22.5, 500.0}, {22.9, 520.0}, {24.6, 610.0}, {25.05, 590.0}}};
    for (const Caw& caw : caws) add_caw(out, caw.at, caw.hz, 0.22f, 2500.0);
    add_wail(out, 17.0, 430.0, 0.35f);
}

}  // namespace engine::synth
