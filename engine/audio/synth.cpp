#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {

// A decaying partial is left out once it is below this level, about 80 dB
// under full scale: less than the last bit of a 16-bit sample.
constexpr double inaudible_level = 1e-4;

// Decay times until a partial starting at `level` is inaudible.
double audible_decays(double level) { return level > inaudible_level ? std::log(level / inaudible_level) : 0.0; }

// Adds level × fall^(n − from) × min(1, n / rise_frames) × sin(step × n) at
// frame first + n, for n in [from, to). The sine comes from phasors turned by
// a fixed rotation, far cheaper than calling sin; eight of them, a frame
// apart, turn eight frames at a time, so the multiplications run as eight
// independent chains instead of one long one.
void add_sine_span(Buffer& out, std::size_t first, std::size_t from, std::size_t to, double step, double level,
                   double fall, double rise_frames) {
    constexpr std::size_t lanes = 8;
    // Plain arrays: the compiler turns the lane loops into vector instructions.
    double c[lanes];
    double s[lanes];
    double envelope[lanes];
    for (std::size_t i = 0; i < lanes; ++i) {
        const double angle = step * static_cast<double>(from + i);
        c[i] = std::cos(angle);
        s[i] = std::sin(angle);
        envelope[i] = level * std::pow(fall, static_cast<double>(i));
    }
    const double cos_block = std::cos(step * lanes);
    const double sin_block = std::sin(step * lanes);
    const double fall_block = std::pow(fall, static_cast<double>(lanes));
    const double per_rise_frame = 1.0 / rise_frames;
    const std::size_t rise_end = std::min(to, static_cast<std::size_t>(rise_frames));
    std::vector<float>& samples = out.samples();
    float values[lanes];
    for (std::size_t n = from; n < to; n += lanes) {
        for (std::size_t i = 0; i < lanes; ++i) values[i] = static_cast<float>(envelope[i] * s[i]);
        if (n < rise_end) {
            for (std::size_t i = 0; i < lanes; ++i) {
                values[i] *= static_cast<float>(std::min(1.0, static_cast<double>(n + i) * per_rise_frame));
            }
        }
        // A loop's tail comes round to its start.
        std::size_t at = first + n;
        if (at >= samples.size() && out.looping()) at -= samples.size();
        if (to - n >= lanes && at + lanes <= samples.size()) {
            float* into = samples.data() + at;
            for (std::size_t i = 0; i < lanes; ++i) into[i] += values[i];
        } else {
            for (std::size_t i = 0; i < std::min(lanes, to - n); ++i) out.add(at + i, values[i]);
        }
        for (std::size_t i = 0; i < lanes; ++i) {
            const double next_c = c[i] * cos_block - s[i] * sin_block;
            s[i] = s[i] * cos_block + c[i] * sin_block;
            c[i] = next_c;
            envelope[i] *= fall_block;
        }
    }
}

// A partial that rises over `rise_frames`, holds its level until `fall_from`
// and then falls by `fall` per frame, for `count` frames from `first`.
void add_partial(Buffer& out, std::size_t first, std::size_t count, double frequency, double level,
                 double rise_frames, std::size_t fall_from, double fall) {
    const double step = two_pi * frequency / rate;
    const std::size_t hold_end = std::min(count, fall_from);
    add_sine_span(out, first, 0, hold_end, step, level, 1.0, rise_frames);
    add_sine_span(out, first, hold_end, count, step, level, fall, rise_frames);
}

// How many frames from `first` a sound may write: a loop may wrap once, a one-shot stops at its end.
std::size_t room(const Buffer& out, std::size_t first, std::size_t wanted) {
    if (out.looping()) return std::min(wanted, out.size());
    return first >= out.size() ? 0 : std::min(wanted, out.size() - first);
}

}  // namespace

double note_hz(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

Buffer::Buffer(double seconds, bool looping) : samples_(std::max<std::size_t>(1, frame_at(seconds))), looping_(looping) {}

std::size_t Buffer::frame_at(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * rate));
}

void add_struck(Buffer& out, double start_seconds, double frequency, float gain, std::span<const Partial> partials,
                double attack_seconds) {
    const std::size_t first = Buffer::frame_at(start_seconds);
    const double attack_frames = std::max(1.0, attack_seconds * rate);
    for (const Partial& partial : partials) {
        const double level = gain * partial.amplitude;
        const double decay_frames = partial.decay_seconds * rate;
        const std::size_t count =
            room(out, first, static_cast<std::size_t>(attack_frames + audible_decays(level) * decay_frames));
        add_partial(out, first, count, frequency * partial.ratio, level, attack_frames,
                    static_cast<std::size_t>(attack_frames), std::exp(-1.0 / decay_frames));
    }
}

void add_held(Buffer& out, double start_seconds, double length_seconds, double frequency, float gain,
              std::span<const Harmonic> harmonics, double attack_seconds, double release_seconds) {
    const std::size_t first = Buffer::frame_at(start_seconds);
    const double attack_frames = std::max(1.0, attack_seconds * rate);
    const double hold_frames = std::max(attack_frames, length_seconds * rate);
    const double release_frames = std::max(1.0, release_seconds * rate);
    for (const Harmonic& harmonic : harmonics) {
        const double level = gain * harmonic.amplitude;
        const std::size_t count =
            room(out, first, static_cast<std::size_t>(hold_frames + audible_decays(level) * release_frames));
        add_partial(out, first, count, frequency * harmonic.ratio, level, attack_frames,
                    static_cast<std::size_t>(hold_frames), std::exp(-1.0 / release_frames));
    }
}

void add_steady(Buffer& out, double frequency, float gain) {
    const double cycles = std::max(1.0, std::round(frequency * out.seconds()));
    add_partial(out, 0, out.size(), cycles / out.seconds(), gain, 1.0, out.size(), 1.0);
}

void add_noise_burst(Buffer& out, double start_seconds, double length_seconds, double decay_seconds, float gain,
                     Biquad filter, std::uint64_t seed) {
    Noise noise(seed);
    const std::size_t first = Buffer::frame_at(start_seconds);
    const std::size_t count = room(out, first, Buffer::frame_at(length_seconds));
    const double fall = std::exp(-1.0 / (decay_seconds * rate));
    double level = gain;
    for (std::size_t n = 0; n < count; ++n) {
        out.add(first + n, static_cast<float>(level) * filter.process(noise.next()));
        level *= fall;
    }
}

Biquad Biquad::low_pass(double cutoff_hz, double q) {
    const double w = two_pi * cutoff_hz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0_ = (1.0 - std::cos(w)) / 2.0 / a0;
    f.b1_ = (1.0 - std::cos(w)) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * std::cos(w) / a0;
    f.a2_ = (1.0 - alpha) / a0;
    return f;
}

Biquad Biquad::high_pass(double cutoff_hz, double q) {
    const double w = two_pi * cutoff_hz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0_ = (1.0 + std::cos(w)) / 2.0 / a0;
    f.b1_ = -(1.0 + std::cos(w)) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * std::cos(w) / a0;
    f.a2_ = (1.0 - alpha) / a0;
    return f;
}

Biquad Biquad::band_pass(double centre_hz, double q) {
    Biquad f;
    f.retune_band_pass(centre_hz, q);
    return f;
}

void Biquad::retune_band_pass(double centre_hz, double q) {
    // Unity gain at the centre.
    const double w = two_pi * centre_hz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b1_ = 0.0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    // Transposed direct form II.
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

void filter(Buffer& buffer, Biquad f) {
    std::vector<float>& samples = buffer.samples();
    if (buffer.looping()) {
        // A quarter of a second of the loop's end settles the filter far below the last bit of a sample.
        const std::size_t settle = std::min(samples.size(), Buffer::frame_at(0.25));
        for (std::size_t i = samples.size() - settle; i < samples.size(); ++i) f.process(samples[i]);
    }
    for (float& x : samples) x = f.process(x);
}

namespace {

int factor_for(int sample_rate) { return sample_rate > 0 && sample_rate < rate ? rate / sample_rate : 1; }

// Keeps every `factor`-th sample, after a low-pass (fourth-order Butterworth at 45% of the new
// rate) that keeps what the lower rate cannot hold from folding back as noise.
void decimate(Buffer& buffer, int factor) {
    if (factor <= 1) return;
    const double cutoff = 0.45 * rate / factor;
    filter(buffer, Biquad::low_pass(cutoff, 0.5412));
    filter(buffer, Biquad::low_pass(cutoff, 1.3066));
    std::vector<float>& samples = buffer.samples();
    const std::size_t kept = samples.size() / static_cast<std::size_t>(factor);
    for (std::size_t i = 0; i < kept; ++i) samples[i] = samples[i * static_cast<std::size_t>(factor)];
    samples.resize(kept);
}


float loudest(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    return peak;
}

void append_16_bit(const std::vector<float>& samples, float scale, std::vector<std::int16_t>& out) {
    for (float x : samples) {
        const float scaled = std::clamp(x * scale, -1.0f, 1.0f);
        out.push_back(static_cast<std::int16_t>(std::lround(scaled * 32767.0f)));
    }
}

}  // namespace

void reduce_rate(Buffer& buffer, int sample_rate) {
    decimate(buffer, factor_for(sample_rate));
    // A part waits for the others at the size it will keep.
    buffer.samples().shrink_to_fit();
}

std::size_t finished_frames(double seconds, int sample_rate) {
    return std::max<std::size_t>(1, Buffer::frame_at(seconds)) / static_cast<std::size_t>(factor_for(sample_rate));
}

AudioClip finish(std::string name, Buffer& buffer, float peak, int sample_rate) {
    decimate(buffer, factor_for(sample_rate));
    std::vector<float>& samples = buffer.samples();
    const float top = loudest(samples);
    const float scale = top > 0.0f ? peak / top : 0.0f;
    if (!buffer.looping()) {
        const std::size_t fade = std::min(samples.size(), Buffer::frame_at(0.005) / factor_for(sample_rate));
        for (std::size_t i = 0; i < fade; ++i) {
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    AudioClip clip;
    clip.name = std::move(name);
    clip.sample_rate = rate / factor_for(sample_rate);
    clip.samples.reserve(samples.size());
    append_16_bit(samples, scale, clip.samples);
    return clip;
}

AudioClip finish_piece(std::string name, std::span<Buffer> parts, std::span<const int> order, float peak,
                       int sample_rate) {
    float top = 0.0f;
    for (Buffer& part : parts) top = std::max(top, loudest(part.samples()));
    const float scale = top > 0.0f ? peak / top : 0.0f;
    AudioClip clip;
    clip.name = std::move(name);
    clip.sample_rate = rate / factor_for(sample_rate);
    std::vector<AudioClip::Section> stored;
    for (Buffer& part : parts) {
        stored.push_back({clip.samples.size(), part.size()});
        append_16_bit(part.samples(), scale, clip.samples);
    }
    for (int index : order) clip.sequence.push_back(stored.at(static_cast<std::size_t>(index)));
    return clip;
}

}  // namespace engine::synth
