/*
 * Reports this listener to the AudioSystem as it is enabled and disabled, and does nothing when
 * the engine has none.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

void AudioListener::on_enable() {
    if (AudioSystem* audio = engine().module<AudioSystem>()) audio->listener_enabled(*this);
}

void AudioListener::on_disable() {
    if (AudioSystem* audio = engine().module<AudioSystem>()) audio->listener_disabled(*this);
}

}  // namespace engine
