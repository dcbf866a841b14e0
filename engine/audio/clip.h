#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A mono 16-bit sound held in memory.
struct AudioClip {
    static constexpr int default_sample_rate = 44100;

    std::string name;
    int sample_rate = default_sample_rate;
    std::vector<std::int16_t> samples;

    /// Seconds the clip lasts at pitch 1.
    double length_seconds() const {
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
    }
};

/// Clips by name. Sources name their clip; the audio module looks it up here.
/// Pointers returned by find() stay valid while no clip is added.
class ClipRegistry {
public:
    /// Every clip the game uses, synthesised in code: the same samples on every run.
    static ClipRegistry synthesised();
    /// The same names and lengths as synthesised(), all silence: for headless
    /// runs, which never listen, without the time the synthesis takes.
    static ClipRegistry silent();

    /// Adds a clip, replacing one with the same name.
    void add(AudioClip clip);
    const AudioClip* find(std::string_view name) const;
    const std::vector<AudioClip>& clips() const { return clips_; }
    std::size_t size() const { return clips_.size(); }

private:
    std::vector<AudioClip> clips_;
};

}  // namespace engine
