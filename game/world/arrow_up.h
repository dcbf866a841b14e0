#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
}

namespace game {

/// On an arrow or axe trap: its sound every 2.5 s of game time, kept quiet
/// while the level is paused, complete or over, and when the sound is off.
class ArrowUp : public engine::Behaviour {
public:
    /// The trap's own sound, taken at start.
    engine::Ref<engine::AudioSource> AxeFromDown;

    void on_start() override;

    /// The sound's loop.
    engine::Routine Startab();
};

}  // namespace game
