#pragma once

#include "engine/audio/audio_backend.h"

namespace engine {

/// Plays into nothing and keeps the journal of what would have been heard.
class NullBackend final : public AudioBackend {
public:
    void update_voice(std::uint64_t /*voice*/, const VoiceState& /*state*/) override {}
    void release_voice(std::uint64_t /*voice*/) override {}
    AudioJournal* journal() override { return &journal_; }

private:
    AudioJournal journal_;
};

}  // namespace engine
