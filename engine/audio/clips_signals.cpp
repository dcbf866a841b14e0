#include <array>

#include "engine/audio/clip_synth.h"

namespace engine::synth {

namespace {

// A glockenspiel-like bar: the strong inharmonic second mode (2.76) makes it ring like metal.
constexpr std::array<Partial, 3> glock{{{1.0, 1.0f, 0.35}, {2.76, 0.3f, 0.12}, {5.40, 0.12f, 0.05}}};

// A short metallic tick, the coin counter's single step.
void add_tick(Buffer& out, double start, double frequency, float gain, std::uint64_t seed) {
    constexpr std::array<Partial, 3> tick{{{1.0, 1.0f, 0.015}, {1.5, 0.5f, 0.010}, {2.76, 0.25f, 0.006}}};
    add_struck(out, start, frequency, gain, tick, 0.0005);
    add_noise_burst(out, start, 0.002, 0.0008, 0.3f * gain, Biquad::high_pass(4000.0, 0.7), seed);
}

}  // namespace

void countdown_beep(Buffer& out) {
    // A clean 880 Hz beep of 0.2 s: unmistakable over the engine hum.
    constexpr std::array<Harmonic, 3> tone{{{1.0, 1.0f}, {2.0, 0.2f}, {3.0, 0.08f}}};
    add_held(out, 0.0, 0.2, 880.0, 1.0f, tone, 0.004, 0.025);
}

void bell(Buffer& out) {
    // A church bell struck on G3 (196 Hz). The partials follow a tuned bell's
    // hum, prime, minor-third tierce, quint and nominal, plus the upper ring;
    // the low ones hang on longest. The hum's detuned twin beats slowly.
    constexpr std::array<Partial, 12> partials{{{0.500, 0.50f, 6.0},
                                                {0.503, 0.30f, 5.5},
                                                {1.000, 0.60f, 3.5},
                                                {1.183, 0.55f, 3.0},
                                                {1.506, 0.30f, 2.2},
                                                {2.000, 0.80f, 2.5},
                                                {2.514, 0.35f, 1.4},
                                                {2.662, 0.30f, 1.2},
                                                {3.011, 0.25f, 1.0},
                                                {4.166, 0.20f, 0.7},
                                                {5.433, 0.12f, 0.5},
                                                {6.796, 0.08f, 0.35}}};
    add_struck(out, 0.0, note_hz(55), 1.0f, partials, 0.003);
    // The clapper's hit.
    add_noise_burst(out, 0.0, 0.015, 0.004, 0.4f, Biquad::high_pass(2500.0, 0.7), 101);
}

void button_tap(Buffer& out) {
    constexpr std::array<Partial, 3> knock{{{1.0, 1.0f, 0.006}, {0.5, 0.6f, 0.012}, {2.3, 0.3f, 0.004}}};
    add_struck(out, 0.0, 1100.0, 1.0f, knock, 0.0005);
    add_noise_burst(out, 0.0, 0.003, 0.0015, 0.4f, Biquad::band_pass(3000.0, 1.0), 102);
}

void coin_tick(Buffer& out) {
    add_tick(out, 0.0, note_hz(100), 1.0f, 103);
}

void coin_roll(Buffer& out) {
    // Twenty ticks a second, alternating E7 and F#7, looping for as long as a count-up runs.
    for (int i = 0; i < 10; ++i) add_tick(out, i * 0.05, note_hz(i % 2 == 0 ? 100 : 102), 1.0f, 104 + i);
}

void coin_total(Buffer& out) {
    add_struck(out, 0.0, note_hz(91), 0.8f, glock);
    add_struck(out, 0.09, note_hz(96), 1.0f, glock);
}

void checkpoint(Buffer& out) {
    // C6, E6, G6 rising: something was gained.
    const std::array<int, 3> notes{84, 88, 91};
    for (std::size_t i = 0; i < notes.size(); ++i) add_struck(out, 0.08 * static_cast<double>(i), note_hz(notes[i]), 1.0f, glock);
}

void level_complete(Buffer& out) {
    // A plucked C major arpeggio that lands on the full chord.
    constexpr std::array<Partial, 4> pluck{{{1.0, 1.0f, 0.4}, {2.0, 0.45f, 0.25}, {3.0, 0.2f, 0.15}, {4.0, 0.1f, 0.1}}};
    constexpr std::array<Partial, 4> ring{{{1.0, 1.0f, 0.7}, {2.0, 0.45f, 0.4}, {3.0, 0.2f, 0.25}, {4.0, 0.1f, 0.15}}};
    const std::array<int, 4> arpeggio{72, 76, 79, 84};
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        add_struck(out, 0.12 * static_cast<double>(i), note_hz(arpeggio[i]), 0.8f, pluck);
    }
    for (int note : arpeggio) add_struck(out, 0.5, note_hz(note), 0.6f, ring);
}

void level_fail(Buffer& out) {
    // Four falling semitones on a hollow, odd-harmonic tone; the last one drags.
    constexpr std::array<Harmonic, 3> hollow{{{1.0, 1.0f}, {3.0, 0.3f}, {5.0, 0.12f}}};
    const std::array<int, 4> notes{67, 66, 65, 64};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        add_held(out, 0.35 * static_cast<double>(i), last ? 0.9 : 0.28, note_hz(notes[i]), 1.0f, hollow, 0.03,
                 last ? 0.15 : 0.03);
    }
    filter(out, Biquad::low_pass(2500.0, 0.7));
}

}  // namespace engine::synth
