#pragma once

#include "engine/core/engine.h"

namespace game {

/// Former spelling of `engine.require<T>()`, which names the missing module itself; this forward goes
/// once the code written against it has moved over.
template <class T>
T& required_module(engine::Engine& engine, const char* /*service*/) {
    return engine.require<T>();
}

}  // namespace game
