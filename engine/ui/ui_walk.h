#pragma once

#include <vector>

#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class Graphic;

/// A graphic as the UI tree places it: where, under which clip, how faded.
struct UiElement {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    /// Canvas units of `canvas`.
    UiRect rect;
    UiRect clip;
    /// Product of the canvas groups' alphas above (the graphic's own colour not included).
    float group_alpha = 1.0f;
    /// No canvas group above lets pointers through.
    bool blocks_raycasts = true;
};

/// Every enabled graphic on an active object under the given root canvases, in
/// draw order: canvases as given, each tree depth first, a parent before its
/// children, siblings in order. Subtrees under a canvas group at alpha 0 are left out.
void collect_elements(const std::vector<Canvas*>& canvases, std::vector<UiElement>& out);

}  // namespace engine
