#pragma once

#include "engine/core/engine.h"
#include "game/store_keys.h"
#include "platform/device_services.h"
#include "platform/preferences_store.h"

namespace game {

/// The preferences store of the running app (every app adds one; a missing one throws).
inline platform::PreferencesStore& preferences(engine::Engine& engine) {
    return engine.require<platform::PreferencesStore>();
}

/// Sounds and vibration play only while their switch holds exactly 0.
inline bool sound_enabled(engine::Engine& engine) { return preferences(engine).get_int(keys::Sound) == 0; }
inline bool music_enabled(engine::Engine& engine) { return preferences(engine).get_int(keys::Music) == 0; }
inline bool vibration_enabled(engine::Engine& engine) { return preferences(engine).get_int(keys::Vibrate) == 0; }

/// Vibrates the device for `milliseconds` when the vibration switch is on.
inline void vibrate_if_enabled(engine::Engine& engine, int milliseconds) {
    if (!vibration_enabled(engine)) return;
    if (auto* device = engine.module<platform::DeviceServices>()) device->vibrate(milliseconds);
}

}  // namespace game
