#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/random.h"

// Small building blocks for the clips made in code. Everything is plain
// arithmetic on a fixed seed, so the same build makes the same samples.
namespace engine::synth {

inline constexpr int rate = AudioClip::default_sample_rate;
inline constexpr double two_pi = 6.283185307179586476925;

/// Frequency in hertz of a MIDI note number (69 is A4, 440 Hz).
double note_hz(int midi_note);

/// Mono samples being built, as floats around ±1. In a looping buffer
/// whatever runs past the end is added back at the start, so the loop joins
/// without a seam; a one-shot buffer drops it.
class Buffer {
public:
    Buffer(double seconds, bool looping);

    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / rate; }
    bool looping() const { return looping_; }
    /// Frame index of a time in seconds (not wrapped).
    static std::size_t frame_at(double seconds);

    float get(std::size_t frame) const { return samples_[frame % samples_.size()]; }
    void add(std::size_t frame, float value) {
        if (frame >= samples_.size()) {
            if (!looping_) return;
            frame %= samples_.size();
        }
        samples_[frame] += value;
    }
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
    bool looping_;
};

/// One partial of a struck or plucked sound, relative to the note's frequency.
struct Partial {
    double ratio;
    float amplitude;
    double decay_seconds;  ///< time for the partial to fall to 1/e
};

/// Adds a struck note: each partial a sine that rises over `attack_seconds`
/// and then decays exponentially, until it is 80 dB below full scale.
void add_struck(Buffer& out, double start_seconds, double frequency, float gain, std::span<const Partial> partials,
                double attack_seconds = 0.002);

/// One harmonic of a held note.
struct Harmonic {
    double ratio;
    float amplitude;
};

/// Adds a held note: harmonics at steady level between a linear attack and
/// an exponential release that follows `length_seconds`.
void add_held(Buffer& out, double start_seconds, double length_seconds, double frequency, float gain,
              std::span<const Harmonic> harmonics, double attack_seconds, double release_seconds);

/// Adds a sine whose frequency (Hz) and level follow functions of the time
/// in seconds since `start_seconds`, for `length_seconds`. Both are read
/// every 16 frames (0.36 ms), far finer than the ear follows; between reads
/// the level moves in a straight line and the sine comes from a turning phasor.
template <class Frequency, class Level>
void add_glide(Buffer& out, double start_seconds, double length_seconds, Frequency frequency, Level level) {
    constexpr std::size_t block = 16;
    const std::size_t first = Buffer::frame_at(start_seconds);
    const std::size_t count = Buffer::frame_at(length_seconds);
    double c = 1.0;
    double s = 0.0;
    double level_now = level(0.0);
    for (std::size_t n = 0; n < count; n += block) {
        const double step = two_pi * frequency(static_cast<double>(n) / rate) / rate;
        const double cos_step = std::cos(step);
        const double sin_step = std::sin(step);
        const double level_next = level(static_cast<double>(n + block) / rate);
        const std::size_t frames = count - n < block ? count - n : block;
        for (std::size_t i = 0; i < frames; ++i) {
            const double gain = level_now + (level_next - level_now) * static_cast<double>(i) / block;
            out.add(first + n + i, static_cast<float>(gain * s));
            const double next_c = c * cos_step - s * sin_step;
            s = s * cos_step + c * sin_step;
            c = next_c;
        }
        // Keeps the phasor on the unit circle.
        const double norm = 1.0 / std::sqrt(c * c + s * s);
        c *= norm;
        s *= norm;
        level_now = level_next;
    }
}

/// Adds a sine over a whole looping buffer, its frequency nudged to a whole
/// number of cycles per loop so it joins itself.
void add_steady(Buffer& out, double frequency, float gain);

/// White noise in [-1, 1) from its own seed.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : random_(seed) {}
    float next() { return random_.value() * 2.0f - 1.0f; }

private:
    Random random_;
};

/// A two-pole filter (the usual cookbook forms), with its state.
class Biquad {
public:
    static Biquad low_pass(double cutoff_hz, double q);
    static Biquad high_pass(double cutoff_hz, double q);
    static Biquad band_pass(double centre_hz, double q);
    /// Moves a band-pass to a new centre, keeping its state (for sweeps).
    void retune_band_pass(double centre_hz, double q);

    float process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

/// Adds noise through `filter`, starting at `gain` and falling to 1/e every
/// `decay_seconds`, for `length_seconds`.
void add_noise_burst(Buffer& out, double start_seconds, double length_seconds, double decay_seconds, float gain,
                     Biquad filter, std::uint64_t seed);

/// Filters the buffer in place. A looping buffer's filter first runs over the
/// loop's last quarter second, so its state at the seam is the one a repeating
/// loop would give.
void filter(Buffer& buffer, Biquad filter);

/// Scales to the given peak, fades a one-shot's last 5 ms to silence and
/// converts to 16-bit at `sample_rate`: the synthesis rate, or half of it for
/// sounds with nothing above 10 kHz worth keeping (they take half the memory).
AudioClip finish(std::string name, Buffer& buffer, float peak, int sample_rate = rate);

/// Frames a buffer of `seconds` keeps once finished at `sample_rate`.
std::size_t finished_frames(double seconds, int sample_rate);

/// Brings a buffer down to `sample_rate` (the synthesis rate or half of it)
/// in place; its samples are then at that rate.
void reduce_rate(Buffer& buffer, int sample_rate);

/// A piece made of looping parts played in `order`, each part already at
/// `sample_rate` (reduce_rate): the parts are scaled together (the loudest to
/// `peak`) and kept once each, however often they play.
AudioClip finish_piece(std::string name, std::span<Buffer> parts, std::span<const int> order, float peak,
                       int sample_rate);

}  // namespace engine::synth
