#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A mono 16-bit sound held in memory. A long piece (music) is kept as a few
/// distinct parts and a sequence that plays them in turn, so it lasts far
/// longer than the samples it holds.
struct AudioClip {
    static constexpr int default_sample_rate = 44100;
    /// Frames per block of the loudness envelope.
    static constexpr std::size_t envelope_block = 1024;

    /// A stretch of `samples`, played as one step of the sequence.
    struct Section {
        std::size_t first = 0;
        std::size_t count = 0;
        bool operator==(const Section&) const = default;
    };

    std::string name;
    int sample_rate = default_sample_rate;
    std::vector<std::int16_t> samples{};
    /// The stretches in the order they play; empty for a clip that plays its samples once through.
    std::vector<Section> sequence{};
    /// The loudest sample of each envelope_block frames of `samples`, of full scale.
    std::vector<float> envelope{};
    /// How many samples the clip has while `samples` holds none: let go once a device held its own copy
    /// (ClipRegistry::let_go), or never made for a clip of silence (ClipRegistry::silent).
    std::size_t unheld_samples = 0;

    /// Frames the clip lasts at pitch 1: the whole sequence.
    std::size_t frames() const;
    /// The samples it holds, or has without holding them.
    std::size_t stored_samples() const { return samples.empty() ? unheld_samples : samples.size(); }
    /// Seconds the clip lasts at pitch 1.
    double length_seconds() const {
        return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0;
    }
    /// The stretches as they play: `sequence`, or all of `samples` once.
    std::vector<Section> sections() const;
    /// The loudest the clip gets (of full scale) within `ahead` seconds either
    /// side of `seconds` into it, wrapping round when it loops. Needs `envelope`.
    float loudest_near(double seconds, double ahead, bool loops) const;
    /// Works out `envelope` from the samples.
    void measure_envelope();
};

/// Clips by name. Sources name their clip; the audio module looks it up here.
/// A clip may be made on first use: find() makes it then (or waits for the
/// background maker to finish it), always to the same samples, whichever
/// thread makes it. Pointers returned by find() stay valid for the registry's
/// life, moves included.
class ClipRegistry {
public:
    ClipRegistry();
    ClipRegistry(ClipRegistry&&) noexcept;
    ClipRegistry& operator=(ClipRegistry&&) noexcept;
    ~ClipRegistry();

    /// Every clip the game uses, synthesised in code: the same samples on every
    /// run. Nothing is made up front: each clip on first use or by make_soon.
    static ClipRegistry synthesised();
    /// The same names, lengths and layout as synthesised(), all silence and
    /// holding no samples: for headless runs, which never listen, without the
    /// time the synthesis takes. Their envelopes are empty: silence is never loud.
    static ClipRegistry silent();

    /// Adds a clip, made already, replacing one with the same name (for tests
    /// and tools). Adding comes before any make_soon.
    void add(AudioClip clip);
    /// Adds a clip that `make` makes on first use.
    void add_lazy(std::string name, std::function<AudioClip()> make);
    /// The clip, made now if it was not made yet; null for an unknown name.
    const AudioClip* find(std::string_view name) const;
    /// The clip if it is made already, else null; never makes it and never waits.
    const AudioClip* find_made(std::string_view name) const;
    bool contains(std::string_view name) const { return entry(name) != nullptr; }
    /// Every name, in the order the clips were added.
    std::vector<std::string> names() const;
    std::size_t size() const { return entries_.size(); }

    /// Frees a made clip's samples, keeping everything else: for a device
    /// that has copied them into memory of its own.
    void let_go(std::string_view name);
    /// Has the background maker make the clip if it is not made yet (unknown
    /// names are ignored), after the ones asked for before it. The maker is a
    /// thread of the registry's own, started on the first ask and stopped at destruction.
    void make_soon(std::string_view name);

private:
    struct Entry;
    struct Maker;
    Entry* entry(std::string_view name) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unique_ptr<Maker> maker_;  // after the entries: it stops and joins before they go
};

}  // namespace engine
