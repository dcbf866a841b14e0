#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

enum class AudioEventKind {
    play,             ///< a source started (or restarted) its clip
    stop,             ///< a playing source was stopped, disabled or destroyed
    end,              ///< a non-looping clip reached its end
    pitch,            ///< a source's pitch changed
    volume,           ///< a source's volume changed
    mute,             ///< a source was muted or unmuted
    listener_pause,   ///< the global listener was paused or resumed
    listener_volume,  ///< the global listener volume changed
};

std::string_view to_string(AudioEventKind kind);

/// One thing that happened to the sound, with the state it left behind.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::play;
    std::uint64_t frame = 0;  ///< the engine's frame count when it happened
    ObjectRef object;         ///< the source's object; empty for listener events
    std::string object_name;  ///< kept, so the record reads well after the object is gone
    std::string clip;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool mute = false;
    bool listener_paused = false;
    float listener_volume = 1.0f;
};

/// What the null backend heard: every play, stop, end and change, in order.
/// Headless tests read it instead of listening. The game falls back on the null
/// backend without a sound card, so the journal keeps the latest kept_events at
/// least (the oldest go a block at a time) and a long run stays in bounded memory.
class AudioJournal {
public:
    /// About a minute of riding with the engine's pitch changing every frame.
    static constexpr std::size_t kept_events = 4096;

    void record(AudioEvent event);
    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

    /// Events of this kind, on sources of objects with this name (any object when empty).
    std::size_t count(AudioEventKind kind, std::string_view object_name = {}) const;
    /// The latest such event, or null.
    const AudioEvent* last(AudioEventKind kind, std::string_view object_name = {}) const;

private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
