#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// Veils (plain translucent rectangles over the whole screen) stacked one over another cost a blend
// of every pixel each. Between two veils a draw list often holds only a panel: outside the box round
// what lies between them the two are one veil of their combined colour, drawn once; inside the box
// both are drawn as before. The picture stays the same within a rounding step.

/// One veil of `over` drawn over one of `under`: the single colour that blends the same.
Vec4 combined_veil(const Vec4& under, const Vec4& over);

/// The screen round `box`: the bands above and below it, then its two sides (some may be empty).
/// With an empty box, the whole screen and three empty rectangles.
std::array<UiRect, 4> around(const UiRect& box, const UiRect& screen);

}  // namespace engine
