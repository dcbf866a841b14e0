/*
 * Queues pointer events, hands them to the router at the start of a frame, finds the graphic under
 * a point and turns the canvases into a draw list. Drawing and hit testing share one walk of the
 * root canvases, which hit testing reads backwards, so what is drawn last is met first. Canvases
 * and scroll rectangles are held as plain pointers in creation order and must be removed before
 * they are destroyed.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/find_in_parents.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_walk.h"

namespace engine {

UiSystem::UiSystem(Engine& engine) : engine_(engine), router_(std::make_unique<PointerRouter>(*this)) {}

// Defined here because the header only declares PointerRouter, and the unique_ptr needs the
// complete type to delete it.
UiSystem::~UiSystem() = default;

void UiSystem::pointer_down(int pointer_id, Vec2 screen_position) {
    queued_.push_back({PointerAction::down, pointer_id, screen_position});
}

void UiSystem::pointer_move(int pointer_id, Vec2 screen_position) {
    queued_.push_back({PointerAction::move, pointer_id, screen_position});
}

void UiSystem::pointer_up(int pointer_id, Vec2 screen_position) {
    queued_.push_back({PointerAction::up, pointer_id, screen_position});
}

void UiSystem::process_input() {
    // Input queued by a listener meanwhile waits for the next pass.
    std::vector<PointerInput> inputs;
    // The swap empties the queue before any listener runs, so a listener that calls process_input
    // itself does not replay these events.
    inputs.swap(queued_);
    for (const PointerInput& input : inputs) {
        switch (input.action) {
            case PointerAction::down: router_->down(input.pointer_id, input.position); break;
            case PointerAction::move: router_->move(input.pointer_id, input.position); break;
            case PointerAction::up: router_->up(input.pointer_id, input.position); break;
        }
    }
}

bool UiSystem::is_pointer_down(int pointer_id) const { return router_->is_down(pointer_id); }

void UiSystem::on_frame_begin() {
    process_input();
    // Scroll views glide in real time, so they still move while the game is paused.
    const double seconds = engine_.clock().frame_time();
    // Runs after the input, so this frame's pointer moves are handled before the views glide. A
    // step must not add or remove scroll rectangles, which would invalidate this loop.
    for (ScrollRect* scroll : scroll_rects_) scroll->step(seconds);
}

std::vector<Canvas*> UiSystem::canvases_in_draw_order() const {
    std::vector<Canvas*> roots;
    root_canvases_in_draw_order(roots);
    return roots;
}

void UiSystem::root_canvases_in_draw_order(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (Canvas* canvas : canvases_) {
        // Nested canvases are left out because the walk reaches them through their root; listing
        // them too would draw them twice.
        if (canvas->object().active_in_hierarchy() && canvas->is_root()) roots.push_back(canvas);
    }
    // By sort order, ties in creation order; an insertion sort needs no scratch memory.
    for (std::size_t i = 1; i < roots.size(); ++i) {
        // The strict comparison keeps ties in place: A, B, C with orders 5, 0, 5 become B, A, C.
        for (std::size_t j = i; j > 0 && roots[j]->sort_order() < roots[j - 1]->sort_order(); --j) {
            std::swap(roots[j], roots[j - 1]);
        }
    }
}

Graphic* UiSystem::hit_test(Vec2 screen_position) const {
    std::vector<UiElement> elements;
    collect_elements(canvases_in_draw_order(), elements);
    return hit_test(screen_position, elements);
}

Graphic* UiSystem::hit_test(Vec2 screen_position, const std::vector<UiElement>& elements) {
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        // A graphic that lets pointers through is passed over, not treated as a miss, so one
        // beneath it can still be hit.
        if (!element->blocks_raycasts || !element->graphic->raycast_target()) continue;
        // Converted for each element, since the elements may belong to different canvases.
        const Vec2 point = element->canvas->screen_to_canvas(screen_position);
        if (element->rect.contains(point) && element->clip.contains(point)) return element->graphic;
    }
    return nullptr;
}

Button* UiSystem::button_under(Vec2 screen_position) const {
    Graphic* hit = hit_test(screen_position);
    return hit ? find_in_parents<Button>(hit->object()) : nullptr;
}

void UiSystem::build_draw_list(std::vector<DrawItem>& out) const {
    out.clear();
    // Scratch lists kept between frames, so drawing a steady UI allocates nothing.
    root_canvases_in_draw_order(draw_canvases_);
    draw_elements_.clear();
    collect_elements(draw_canvases_, draw_elements_);
    for (const UiElement& element : draw_elements_) {
        DrawItem item;
        item.canvas = element.canvas;
        item.object = &element.graphic->object();
        item.rect = element.canvas->to_screen(element.rect);
        item.clip = element.canvas->to_screen(element.clip);
        item.colour = element.graphic->colour();
        // A colour alpha of 0.8 under a group alpha of 0.5 gives 0.4.
        item.colour.a *= element.group_alpha;
        if (item.colour.a <= 0.0f || item.rect.intersect(item.clip).empty()) continue;
        // The graphic fills in the rest of the item, and can drop it by returning false.
        if (!element.graphic->describe(item, DrawContext{sprites_, element.canvas->scale_factor()})) continue;
        out.push_back(item);
    }
}

void UiSystem::add_canvas(Canvas& canvas) { canvases_.push_back(&canvas); }

void UiSystem::remove_canvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::add_scroll_rect(ScrollRect& scroll) { scroll_rects_.push_back(&scroll); }

void UiSystem::remove_scroll_rect(ScrollRect& scroll) { std::erase(scroll_rects_, &scroll); }

}  // namespace engine
