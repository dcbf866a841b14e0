#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"

namespace game {

/// The platform service T plugged into this engine. The app and the test
/// harness install every service the game talks to, so a missing one is a
/// wiring mistake: it throws std::logic_error naming the service.
template <class T>
T& required_module(engine::Engine& engine, const char* service) {
    if (T* found = engine.module<T>()) return *found;
    throw std::logic_error(std::string(service) + " is not installed in the engine");
}

}  // namespace game
