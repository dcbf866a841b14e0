#pragma once

#include "engine/core/object.h"

namespace engine {

/// The first live component of type T on this object or its nearest ancestor
/// that has one, or null: a pointer that hits a button's label finds the button.
template <class T>
T* find_in_parents(const Object& object) {
    for (const Object* up = &object; up != nullptr; up = up->parent()) {
        if (T* found = up->get_component<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
