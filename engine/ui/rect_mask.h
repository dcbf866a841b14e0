#pragma once

#include "engine/core/component.h"

namespace engine {

/// Clips everything below this object to its rectangle, for drawing and for
/// pointers alike (a scroll rectangle's viewport hides the pages outside it).
class RectMask : public Component {};

}  // namespace engine
