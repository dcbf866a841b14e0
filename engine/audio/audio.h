#pragma once

// The audio subsystem as the rest of the program sees it: clips by name,
// sources and listeners as components, and the module that plays them.

#include "engine/audio/audio_journal.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip.h"
