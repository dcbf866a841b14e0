#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

/// Small null-safe helpers for scene references: a reference the scene did not
/// set, or one whose object is gone, is skipped rather than followed.
namespace game {

inline void set_active(const engine::ObjectRef& ref, bool active) {
    if (engine::Object* object = ref.get()) object->set_active(active);
}

template <class T>
inline T* component_of(const engine::ObjectRef& ref) {
    engine::Object* object = ref.get();
    return object ? object->get_component<T>() : nullptr;
}

}  // namespace game
