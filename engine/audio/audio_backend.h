#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/audio_journal.h"
#include "engine/audio/clip.h"
#include "engine/core/math.h"

namespace engine {

/// What one playing source should sound like after this frame.
struct VoiceState {
    const AudioClip* clip = nullptr;
    bool restart = false;  ///< start the clip from its beginning
    bool running = true;   ///< false while the listener pause holds it
    bool loop = false;
    float gain = 1.0f;     ///< everything applied: volume, mute, listener volume, distance
    float pitch = 1.0f;
    /// Direction from the listener in its own axes (+x right, +y up, +z ahead); zero for flat sounds.
    Vec3 direction{0.0f};
};

/// The part of the sound that talks to a device. Voices are keyed by the
/// source's component serial; a voice exists from its first update until released.
class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    virtual void update_voice(std::uint64_t voice, const VoiceState& state) = 0;
    virtual void release_voice(std::uint64_t voice) = 0;
    /// Mixes interleaved stereo frames into `out`; false when this backend cannot.
    virtual bool render(std::span<float> /*out*/) { return false; }
    virtual AudioJournal* journal() { return nullptr; }
    /// Whether the device holds its own copy of the clip's samples, so the
    /// registry need not keep them.
    virtual bool holds_copy_of(const AudioClip& /*clip*/) const { return false; }
};

}  // namespace engine
