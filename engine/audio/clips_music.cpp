#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/audio/clip_synth.h"

// Each piece is a few parts of four bars, written into looping buffers. Every
// part ends with the same last bar, so what rings past the end of any part is
// the same, and it falls onto the start of whichever part comes next exactly
// as it falls onto the part's own start: the parts join in any order without a seam.
namespace engine::synth {

namespace {

constexpr int beats_per_bar = 4;
constexpr int last_bar = bars_per_part - 1;

// A soft organ for the chords.
constexpr std::array<Harmonic, 4> organ{{{1.0, 1.0f}, {2.0, 0.35f}, {3.0, 0.15f}, {4.0, 0.06f}}};
constexpr std::array<Partial, 4> plucked_bass{{{1.0, 1.0f, 0.25}, {2.0, 0.5f, 0.15}, {3.0, 0.25f, 0.08}, {4.0, 0.1f, 0.05}}};
constexpr std::array<Partial, 3> celesta{{{1.0, 1.0f, 0.6}, {2.0, 0.2f, 0.3}, {3.0, 0.08f, 0.15}}};
// A music box's tine: odd, slightly stretched overtones.
constexpr std::array<Partial, 3> tine{{{1.0, 1.0f, 0.5}, {3.0, 0.15f, 0.12}, {5.4, 0.05f, 0.05}}};
constexpr std::array<Partial, 4> toll{{{0.5, 0.5f, 3.0}, {1.0, 0.6f, 2.0}, {1.183, 0.4f, 1.5}, {2.0, 0.5f, 1.2}}};

struct Hit {
    double beat;  ///< from the start of the bar
    int note;
};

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

void add_line(Buffer& out, double bar_start, double beat, std::span<const Hit> hits, int transpose, float gain,
              std::span<const Partial> voice, double attack) {
    for (const Hit& hit : hits) {
        add_struck(out, bar_start + hit.beat * beat, note_hz(hit.note + transpose), gain, voice, attack);
    }
}

// The level piece, D minor at 96 beats a minute.
namespace level {

constexpr double beat = music_level_part_seconds / (bars_per_part * beats_per_bar);

struct Bar {
    std::array<int, 3> chord;
    int bass;
};

// Dm, Bb, Gm and the harmonic minor's A major, which leads back to Dm; the quiet part wanders through Gm, Eb and Bb.
constexpr std::array<Bar, bars_per_part> main_bars{{{{50, 53, 57}, 38}, {{50, 53, 58}, 34}, {{50, 55, 58}, 31}, {{49, 52, 57}, 33}}};
constexpr std::array<Bar, bars_per_part - 1> quiet_bars{{{{50, 55, 58}, 31}, {{51, 55, 58}, 39}, {{50, 53, 58}, 34}}};

// The celesta's tune, bar by bar: the call, its answer, and the line that climbs over the quiet part.
constexpr std::array<std::array<Hit, 4>, bars_per_part - 1> call_line{{{{{0.0, 69}, {1.5, 70}, {2.0, 69}, {3.0, 65}}},
                                                                  {{{0.0, 65}, {1.5, 62}, {2.0, 65}, {3.0, 70}}},
                                                                  {{{0.0, 67}, {1.5, 70}, {2.0, 74}, {3.0, 72}}}}};
constexpr std::array<std::array<Hit, 4>, bars_per_part - 1> answer_line{{{{{0.0, 74}, {1.0, 72}, {1.5, 70}, {3.0, 69}}},
                                                                    {{{0.0, 70}, {0.5, 69}, {2.0, 65}, {3.0, 62}}},
                                                                    {{{0.0, 67}, {1.0, 70}, {2.5, 72}, {3.0, 74}}}}};
constexpr std::array<std::array<Hit, 4>, bars_per_part - 1> climb_line{{{{{0.0, 67}, {1.0, 70}, {2.0, 74}, {3.5, 79}}},
                                                                   {{{0.0, 75}, {1.0, 74}, {2.0, 70}, {3.0, 67}}},
                                                                   {{{0.0, 70}, {1.0, 74}, {2.0, 77}, {3.0, 76}}}}};
// Every part's last bar: it leans on the C# and turns back to the top.
constexpr std::array<Hit, 4> turn{{{0.0, 73}, {1.5, 69}, {2.0, 76}, {3.5, 73}}};

enum class Part { call, answer, quiet, drive };

void add_bar(Buffer& out, Part part, int b) {
    const bool turning = b == last_bar;
    const Part feel = turning ? Part::call : part;
    const Bar& bar = feel == Part::quiet ? quiet_bars[static_cast<std::size_t>(b)] : main_bars[static_cast<std::size_t>(b)];
    const double start = b * beats_per_bar * beat;
    add_chord(out, start, beats_per_bar * beat - 0.1, bar.chord, feel == Part::quiet ? 0.15f : 0.12f);
    for (int eighth = 0; eighth < 2 * beats_per_bar; ++eighth) {
        const double at = start + eighth * beat / 2.0;
        if (feel == Part::quiet) {
            // Half notes in the bass, and no drums: room to breathe.
            if (eighth % 4 == 0) add_struck(out, at, note_hz(bar.bass), 0.3f, plucked_bass, 0.003);
            continue;
        }
        // The octave leap on the last eighth leads into the next bar; the driving part also steps up to the fifth.
        const int lift = eighth == 7 ? 12 : (feel == Part::drive && eighth % 4 == 2 ? 7 : 0);
        add_struck(out, at, note_hz(bar.bass + lift), eighth % 4 == 0 ? 0.35f : 0.22f, plucked_bass, 0.003);
        const bool kick = eighth % 4 == 0 || (feel == Part::drive && eighth % 2 == 0);
        if (kick) add_kick(out, at, eighth % 4 == 0 ? 0.5f : 0.35f);
        const bool hat = eighth % 2 == 1 || feel == Part::drive;
        if (hat) add_hat(out, at, eighth % 2 == 1 ? 0.08f : 0.05f, 400 + b * 8 + eighth);
    }
    if (turning) {
        add_line(out, start, beat, turn, 0, 0.16f, celesta, 0.005);
        return;
    }
    switch (part) {
        case Part::call: add_line(out, start, beat, call_line[static_cast<std::size_t>(b)], 0, 0.16f, celesta, 0.005); break;
        case Part::answer: add_line(out, start, beat, answer_line[static_cast<std::size_t>(b)], 0, 0.16f, celesta, 0.005); break;
        case Part::quiet: add_line(out, start, beat, climb_line[static_cast<std::size_t>(b)], 0, 0.13f, celesta, 0.01); break;
        case Part::drive:
            // The call an octave up, with its answer underneath.
            add_line(out, start, beat, call_line[static_cast<std::size_t>(b)], 12, 0.1f, celesta, 0.005);
            add_line(out, start, beat, answer_line[static_cast<std::size_t>(b)], 0, 0.12f, celesta, 0.005);
            break;
    }
}

void add_part(Buffer& out, Part part) {
    for (int b = 0; b < bars_per_part; ++b) add_bar(out, part, b);
}

}  // namespace level

// The menu piece, A minor at 72 beats a minute: a music box over a drone.
namespace menu {

constexpr double beat = music_menu_part_seconds / (bars_per_part * beats_per_bar);

struct Bar {
    std::array<int, 3> chord;
    std::array<int, 4> tines;
};

// Am, F, Dm and E; the second part goes Am, C, G and E.
constexpr std::array<Bar, bars_per_part> first_bars{{{{57, 60, 64}, {69, 72, 76, 81}},
                                                     {{57, 60, 65}, {69, 72, 77, 81}},
                                                     {{57, 62, 65}, {69, 74, 77, 81}},
                                                     {{56, 59, 64}, {68, 71, 76, 80}}}};
constexpr std::array<Bar, bars_per_part - 1> second_bars{{{{57, 60, 64}, {69, 72, 76, 81}},
                                                          {{55, 60, 64}, {67, 72, 76, 79}},
                                                          {{55, 59, 62}, {67, 71, 74, 79}}}};
constexpr std::array<int, 8> rocking_pattern{0, 1, 2, 1, 3, 2, 1, 2};
constexpr std::array<int, 8> falling_pattern{3, 2, 1, 0, 2, 1, 0, 1};

enum class Part { rocking, falling, sparse };

void add_part(Buffer& out, Part part) {
    add_steady(out, note_hz(33), 0.12f);
    add_steady(out, note_hz(40), 0.06f);
    add_steady(out, note_hz(45), 0.04f);
    for (int b = 0; b < bars_per_part; ++b) {
        const bool turning = b == last_bar;
        const Part feel = turning ? Part::rocking : part;
        const auto index = static_cast<std::size_t>(b);
        const Bar& bar = feel == Part::falling && !turning ? second_bars[index] : first_bars[index];
        const double start = b * beats_per_bar * beat;
        add_chord(out, start, beats_per_bar * beat - 0.1, bar.chord, feel == Part::sparse ? 0.09f : 0.07f);
        for (int eighth = 0; eighth < 2 * beats_per_bar; ++eighth) {
            // The sparse part plays on the beats only, an octave higher.
            if (feel == Part::sparse && eighth % 2 == 1) continue;
            const int tine_note =
                bar.tines[static_cast<std::size_t>((feel == Part::falling ? falling_pattern : rocking_pattern)[static_cast<std::size_t>(eighth)])];
            const float gain = eighth == 0 ? 0.16f : 0.13f;
            add_struck(out, start + eighth * beat / 2.0, note_hz(tine_note + (feel == Part::sparse ? 12 : 0)),
                       feel == Part::sparse ? 0.1f : gain, tine, 0.002);
        }
    }
    // One low toll where the piece begins.
    if (part == Part::rocking) add_struck(out, 0.0, note_hz(45), 0.25f, toll, 0.004);
}

}  // namespace menu

}  // namespace

void music_level_part(Buffer& out, int part) { level::add_part(out, static_cast<level::Part>(part)); }

void music_menu_part(Buffer& out, int part) { menu::add_part(out, static_cast<menu::Part>(part)); }

}  // namespace engine::synth
