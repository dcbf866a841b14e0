#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct DrawItem;

// A veil (a plain see-through rectangle over the whole screen) costs a blend of every pixel. What it
// does to a colour under it is linear, c·(1 − a) + v·a, so the shaders of everything drawn before it
// can do the same to their own output, and the veil need not be drawn at all. Blending stays exact:
// an item blended over a tinted picture with its colour tinted gives the tinted blend.

/// What the veils drawn later do to a colour drawn now: c · keep + add.
struct Tint {
    Vec3 add{0.0f};
    float keep = 1.0f;

    /// For the shaders' `u_tint`: add in rgb, keep in alpha.
    Vec4 packed() const { return Vec4(add, keep); }
    Vec3 apply(const Vec3& colour) const { return colour * keep + add; }
    bool operator==(const Tint&) const = default;
};

/// The tint of one veil of `colour`.
Tint tint_of(const Vec4& colour);
/// `under` first, then `over`.
Tint then(const Tint& under, const Tint& over);

/// Whether the item draws as a veil over all of `screen`.
bool is_veil(const DrawItem& item, const UiRect& screen);

/// Fills `tints` with each item's tint from the veils after it in `items` (a veil's own entry is
/// that of the veils after it too, for a painter that does not fold it), and returns the tint of
/// every veil in the list: what it lays on everything drawn before the list.
Tint fold_veils(const std::vector<const DrawItem*>& items, const UiRect& screen, std::vector<Tint>& tints);

}  // namespace engine
