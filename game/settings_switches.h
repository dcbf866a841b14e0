#pragma once

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/store_keys.h"
#include "platform/preferences_store.h"

namespace game {

/// Applies the stored sound, vibration and music switches through a screen's own switch operations.
/// Any stored value other than 0 or 1 applies neither side, so the scene's pictures and sources stay.
template <class Screen>
void apply_stored_switches(const platform::PreferencesStore& prefs, Screen& screen) {
    if (const int sound = prefs.get_int(keys::Sound); sound == 0) {
        screen.SoundOn();
    } else if (sound == 1) {
        screen.SoundOff();
    }
    // The vibration operations carry each other's names: VibrationOff switches it on (stored 0).
    if (const int vibrate = prefs.get_int(keys::Vibrate); vibrate == 0) {
        screen.VibrationOff();
    } else if (vibrate == 1) {
        screen.VibrationOn();
    }
    if (const int music = prefs.get_int(keys::Music); music == 0) {
        screen.MusicOn();
    } else if (music == 1) {
        screen.MusicOff();
    }
}

/// The ghost of the best run rides only while its switch holds exactly 0 (absent: on).
inline bool ghosts_enabled(const platform::PreferencesStore& prefs) { return prefs.get_int(keys::Ghosts) == 0; }

/// Applies the stored ghost switch through the menu's switch operations; a value other than 0 or
/// 1 applies neither side, as for the other switches.
template <class Screen>
void apply_stored_ghost_switch(const platform::PreferencesStore& prefs, Screen& screen) {
    if (const int ghosts = prefs.get_int(keys::Ghosts); ghosts == 0) {
        screen.GhostsOn();
    } else if (ghosts == 1) {
        screen.GhostsOff();
    }
}

/// Lets the listener play again at full volume: a switch turned on must be heard.
inline void lift_listener_pause(engine::Engine& app) {
    if (auto* audio = app.module<engine::AudioSystem>()) {
        audio->set_listener_paused(false);
        audio->set_listener_volume(1.0f);
    }
}

/// Starts a scene's music and keeps it playing on the scene's next start.
inline void start_music(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* music = source.get()) {
        music->set_play_on_start(true);
        music->set_enabled(true);
        music->play();
    }
}

/// Stops a scene's music and keeps it quiet on the scene's next start.
inline void stop_music(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* music = source.get()) {
        music->set_play_on_start(false);
        music->set_enabled(false);
        music->stop();
    }
}

}  // namespace game
