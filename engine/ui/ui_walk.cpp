/*
 * Flattens the object trees of the given canvases into one list of placed graphics, back to front.
 * Rectangle, clip, alpha and pointer blocking go down the recursion by value, so what one child
 * changes does not reach its siblings.
 */
#include "engine/ui/ui_walk.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

struct Inherited {
    UiRect rect;  // the parent's rectangle, then this object's
    UiRect clip;
    float alpha = 1.0f;
    bool blocks_raycasts = true;
};

void visit(Object& object, const Canvas& canvas, Inherited state, std::vector<UiElement>& out) {
    if (!object.active_in_hierarchy()) return;
    // The root canvas's rectangle is the canvas itself; an object without a rect transform shares its parent's.
    const RectTransform* rect = object.get_component<RectTransform>();
    if (rect && &object != &canvas.object()) state.rect = rect->place_in(state.rect);
    if (const CanvasGroup* group = object.get_component<CanvasGroup>()) {
        state.alpha *= group->alpha();
        state.blocks_raycasts = state.blocks_raycasts && group->blocks_raycasts();
    }
    // Alpha is a product, so a group below cannot bring a faded subtree back.
    if (state.alpha <= 0.0f) return;
    Graphic* graphic = object.get_component<Graphic>();
    if (graphic && graphic->enabled()) {
        out.push_back(UiElement{graphic, &canvas, state.rect, state.clip, state.alpha, state.blocks_raycasts});
    }
    // Narrowed after the object's own graphic is listed, so a mask clips its children but not
    // itself. Nested masks leave only their overlap.
    if (object.get_component<RectMask>()) state.clip = state.clip.intersect(state.rect);
    for (Object* child : object.children()) visit(*child, canvas, state, out);
}

}  // namespace

// Appends to `out` without clearing it; a caller that reuses its list must empty it first.
void collect_elements(const std::vector<Canvas*>& canvases, std::vector<UiElement>& out) {
    for (const Canvas* canvas : canvases) {
        const UiRect whole{Vec2(0.0f), canvas->size()};
        visit(canvas->object(), *canvas, Inherited{whole, whole}, out);
    }
}

}  // namespace engine
