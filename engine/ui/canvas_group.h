#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// Settings for a whole subtree, this object included: its alpha multiplies
/// every graphic's alpha below; turning interaction off makes every button
/// below non-interactable (they still catch pointers); turning raycast
/// blocking off lets pointers pass through the subtree. At alpha 0 the
/// subtree is hidden and catches no pointers.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    /// Kept within 0..1.
    void set_alpha(float alpha) { alpha_ = clamp01(alpha); }
    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable) { interactable_ = interactable; }
    bool blocks_raycasts() const { return blocks_raycasts_; }
    void set_blocks_raycasts(bool blocks) { blocks_raycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
};

}  // namespace engine
