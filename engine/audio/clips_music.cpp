#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/audio/clip_synth.h"

// Both pieces are four bars long and written into looping buffers, so the
// notes that ring past the last bar fall onto the first and the loop is seamless.
namespace engine::synth {

namespace {

constexpr int beats_per_bar = 4;
constexpr int bars = 4;

// A soft organ for the chords.
constexpr std::array<Harmonic, 4> organ{{{1.0, 1.0f}, {2.0, 0.35f}, {3.0, 0.15f}, {4.0, 0.06f}}};
constexpr std::array<Partial, 4> plucked_bass{{{1.0, 1.0f, 0.25}, {2.0, 0.5f, 0.15}, {3.0, 0.25f, 0.08}, {4.0, 0.1f, 0.05}}};
constexpr std::array<Partial, 3> celesta{{{1.0, 1.0f, 0.6}, {2.0, 0.2f, 0.3}, {3.0, 0.08f, 0.15}}};
// A music box's tine: odd, slightly stretched overtones.
constexpr std::array<Partial, 3> tine{{{1.0, 1.0f, 0.5}, {3.0, 0.15f, 0.12}, {5.4, 0.05f, 0.05}}};
constexpr std::array<Partial, 4> toll{{{0.5, 0.5f, 3.0}, {1.0, 0.6f, 2.0}, {1.183, 0.4f, 1.5}, {2.0, 0.5f, 1.2}}};

void add_chord(Buffer& out, double start, double length, std::span<const int> notes, float gain) {
    for (int note : notes) add_held(out, start, length, note_hz(note), gain, organ, 0.35, 0.3);
}

void add_kick(Buffer& out, double at, float gain) {
    add_glide(
        out, at, 0.35, [](double t) { return 45.0 + 50.0 * std::exp(-t / 0.03); },
        [gain](double t) { return gain * std::min(1.0, t / 0.002) * std::exp(-t / 0.12); });
}

void add_hat(Buffer& out, double at, float gain, std::uint64_t seed) {
    add_noise_burst(out, at, 0.04, 0.012, gain, Biquad::high_pass(6000.0, 0.7), seed);
}

}  // namespace

void music_level(Buffer& out) {
    // D minor at 96 beats a minute, ten seconds: Dm, Bb, Gm and the harmonic
    // minor's A major, over a plucked bass in eighths, a slow kick and a
    // celesta line that leans on the C# of the last bar.
    constexpr double beat = music_level_seconds / (bars * beats_per_bar);
    struct Bar {
        std::array<int, 3> chord;
        int bass;
    };
    constexpr std::array<Bar, bars> progression{{{{50, 53, 57}, 38}, {{50, 53, 58}, 34}, {{50, 55, 58}, 31}, {{49, 52, 57}, 33}}};
    struct Hit {
        double beat;
        int note;
    };
    constexpr std::array<Hit, 16> melody{{{0.0, 69}, {1.5, 70}, {2.0, 69}, {3.0, 65},
                                          {4.0, 65}, {5.5, 62}, {6.0, 65}, {7.0, 70},
                                          {8.0, 67}, {9.5, 70}, {10.0, 74}, {11.0, 72},
                                          {12.0, 73}, {13.5, 69}, {14.0, 76}, {15.5, 73}}};

    for (int b = 0; b < bars; ++b) {
        const Bar& bar = progression[b];
        const double start = b * beats_per_bar * beat;
        add_chord(out, start, beats_per_bar * beat - 0.1, bar.chord, 0.12f);
        for (int eighth = 0; eighth < 2 * beats_per_bar; ++eighth) {
            const double at = start + eighth * beat / 2.0;
            const int note = bar.bass + (eighth == 7 ? 12 : 0);  // the octave leap leads into the next bar
            add_struck(out, at, note_hz(note), eighth % 4 == 0 ? 0.35f : 0.22f, plucked_bass, 0.003);
            if (eighth % 4 == 0) add_kick(out, at, 0.5f);
            if (eighth % 2 == 1) add_hat(out, at, 0.08f, 400 + b * 8 + eighth);
        }
    }
    for (const Hit& hit : melody) add_struck(out, hit.beat * beat, note_hz(hit.note), 0.16f, celesta, 0.005);
}

void music_menu(Buffer& out) {
    // A minor at 72 beats a minute, about 13.3 s: a music box picking out
    // Am, F, Dm and E over an A drone and soft chords, with one low toll as
    // the loop comes round.
    constexpr double beat = music_menu_seconds / (bars * beats_per_bar);
    struct Bar {
        std::array<int, 3> chord;
        std::array<int, 4> tines;
    };
    constexpr std::array<Bar, bars> progression{{{{57, 60, 64}, {69, 72, 76, 81}},
                                                 {{57, 60, 65}, {69, 72, 77, 81}},
                                                 {{57, 62, 65}, {69, 74, 77, 81}},
                                                 {{56, 59, 64}, {68, 71, 76, 80}}}};
    constexpr std::array<int, 8> pattern{0, 1, 2, 1, 3, 2, 1, 2};

    add_steady(out, note_hz(33), 0.12f);
    add_steady(out, note_hz(40), 0.06f);
    add_steady(out, note_hz(45), 0.04f);
    for (int b = 0; b < bars; ++b) {
        const Bar& bar = progression[b];
        const double start = b * beats_per_bar * beat;
        add_chord(out, start, beats_per_bar * beat - 0.1, bar.chord, 0.07f);
        for (int eighth = 0; eighth < 2 * beats_per_bar; ++eighth) {
            const float gain = eighth == 0 ? 0.16f : 0.13f;
            add_struck(out, start + eighth * beat / 2.0, note_hz(bar.tines[pattern[eighth]]), gain, tine, 0.002);
        }
    }
    add_struck(out, 0.0, note_hz(45), 0.25f, toll, 0.004);
}

}  // namespace engine::synth
