#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

/// The default sound device (or the one named); null when none opens, with
/// `why` saying what failed.
std::unique_ptr<AudioBackend> open_openal_device(const std::string& device_name, std::string& why);

/// OpenAL's loopback device, which mixes only when asked to; null when the
/// library lacks it.
std::unique_ptr<AudioBackend> open_openal_loopback(int sample_rate, std::string& why);

}  // namespace engine
