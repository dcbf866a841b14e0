#pragma once

#include "engine/core/math.h"

namespace engine {

/// One step of a pointer, as the UI hands it to behaviours (drag hooks).
/// Positions are screen pixels, origin at the top-left corner, y down.
struct PointerEvent {
    /// 0 is the mouse; each touch has its own id.
    int pointer_id = 0;
    Vec2 position{0.0f};
    /// Where this pointer went down.
    Vec2 press_position{0.0f};
    /// Movement since this pointer's previous event.
    Vec2 delta{0.0f};
};

}  // namespace engine
