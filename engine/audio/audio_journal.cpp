/*
 * Stores sound events in the order they arrive and answers queries by kind and object name.
 * Queries see only what is still held, so a count can drop after record() has discarded the oldest
 * block.
 */
#include "engine/audio/audio_journal.h"

namespace engine {

namespace {

bool matches(const AudioEvent& event, AudioEventKind kind, std::string_view object_name) {
    return event.kind == kind && (object_name.empty() || event.object_name == object_name);
}

}  // namespace

std::string_view to_string(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::play: return "play";
        case AudioEventKind::stop: return "stop";
        case AudioEventKind::end: return "end";
        case AudioEventKind::pitch: return "pitch";
        case AudioEventKind::volume: return "volume";
        case AudioEventKind::mute: return "mute";
        case AudioEventKind::listener_pause: return "listener_pause";
        case AudioEventKind::listener_volume: return "listener_volume";
    }
    return "unknown";
}

void AudioJournal::record(AudioEvent event) {
    // All the room it will ever need at once: grown by doubling, a run's frames kept allocating
    // until the journal was full, a minute or two in.
    if (events_.capacity() < 2 * kept_events) events_.reserve(2 * kept_events);
    // At 8192 entries the oldest 4096 go and the new one makes 4097. Dropping a single event per
    // call instead would shift the whole vector each time.
    if (events_.size() >= 2 * kept_events) {
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kept_events));
    }
    events_.push_back(std::move(event));
}

std::size_t AudioJournal::count(AudioEventKind kind, std::string_view object_name) const {
    std::size_t n = 0;
    for (const AudioEvent& event : events_) n += matches(event, kind, object_name) ? 1 : 0;
    return n;
}

const AudioEvent* AudioJournal::last(AudioEventKind kind, std::string_view object_name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        // Points into the vector, so it holds only until record() next discards a block or clear()
        // is called.
        if (matches(*it, kind, object_name)) return &*it;
    }
    return nullptr;
}

}  // namespace engine
