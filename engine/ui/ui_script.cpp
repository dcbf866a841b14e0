// Scripted input: fingers placed by tests and the headless harness.

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/find_in_parents.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

Vec2 centre_of(const Object& target) {
    // An object without a rect transform gives (0, 0), the screen's top-left corner, which
    // landing_point then tests like any other point.
    const RectTransform* rect = target.get_component<RectTransform>();
    return rect ? rect->screen_rect().center() : Vec2(0.0f);
}

template <class Action>
bool on_named(Engine& engine, std::string_view name, Action action) {
    Object* target = engine.world().find(name);
    return target != nullptr && action(*target);
}

}  // namespace

bool UiSystem::send_scripted(PointerAction action, int pointer_id, Vec2 screen_position) {
    // With a door set, its verdict is the result and this queue is not touched here. Without one
    // the event is only queued, so nothing happens until process_input runs, and the answer is
    // true.
    if (scripted_door_) return scripted_door_(action, pointer_id, screen_position);
    switch (action) {
        case PointerAction::down: pointer_down(pointer_id, screen_position); break;
        case PointerAction::move: pointer_move(pointer_id, screen_position); break;
        case PointerAction::up: pointer_up(pointer_id, screen_position); break;
    }
    return true;
}

int UiSystem::free_touch_id() const {
    // Ids start at 1 because 0 is the mouse. With 1 and 2 down the result is 3. Only input the
    // router has handled counts, so callers empty the queue first.
    int id = 1;
    while (router_->is_down(id)) ++id;
    return id;
}

std::optional<Vec2> UiSystem::landing_point(const Object& target) const {
    const Button* button = target.get_component<Button>();
    const Vec2 at = centre_of(target);
    // The hit may be a label or other child, since button_under climbs to the nearest button.
    // Anything covering the centre leads to another button or to null, and the target is refused.
    if (!button || button_under(at) != button) return std::nullopt;
    return at;
}

bool UiSystem::click(Object& target) {
    // Earlier input is handled first, because it may move or cover the target and changes which
    // touch ids are free.
    process_input();
    const std::optional<Vec2> at = landing_point(target);
    if (!at) return false;
    // Read before the tap: the click listeners run during the events below and may change the
    // button's state.
    const bool takes_click = target.get_component<Button>()->interactable_in_hierarchy();
    const int id = free_touch_id();
    // When the down is turned away no up follows, so the router gets no lift for a finger that
    // never landed.
    if (!send_scripted(PointerAction::down, id, *at)) return false;
    send_scripted(PointerAction::up, id, *at);
    process_input();
    return takes_click;
}

bool UiSystem::press(Object& target) {
    process_input();
    const std::optional<Vec2> at = landing_point(target);
    if (!at) return false;
    const bool takes_press = target.get_component<Button>()->interactable_in_hierarchy();
    if (!send_scripted(PointerAction::down, free_touch_id(), *at)) return false;
    process_input();
    return takes_press;
}

bool UiSystem::release(Object& target) {
    const Button* button = target.get_component<Button>();
    // Matches by address and skips the landing test, so a held button can be released even when
    // something covers it by now.
    return button && lift_holder([button](const Button& held) { return &held == button; });
}

bool UiSystem::release(std::string_view name) {
    // By what the fingers hold, not by a search of the world: the button may have been switched off meanwhile.
    return lift_holder([name](const Button& held) { return held.object().name() == name; });
}

bool UiSystem::lift_holder(const std::function<bool(const Button&)>& test) {
    process_input();
    const std::optional<int> holder = router_->holder_of(test);
    if (!holder) return false;
    // The finger lifts where it is: where it went down, unless input moved it since.
    send_scripted(PointerAction::up, *holder, router_->position_of(*holder));
    process_input();
    return true;
}

bool UiSystem::drag(ScrollRect& scroll, Vec2 canvas_offset, int steps, double frame_seconds) {
    process_input();
    const RectTransform* rect = scroll.object().get_component<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return false;
    const Vec2 centre = rect->world_rect().center();
    const Vec2 from = canvas->canvas_to_screen(centre);
    // The offset is added in canvas units, y up, and only then converted, so the drag scales with
    // the canvas.
    const Vec2 to = canvas->canvas_to_screen(centre + canvas_offset);
    Graphic* hit = hit_test(from);
    // The nearest scroll rectangle above the hit must be this one; a nested one at the centre
    // would take the drag instead.
    if (!hit || find_in_parents<ScrollRect>(hit->object()) != &scroll) return false;

    const int id = free_touch_id();
    // Zero or negative counts become one move, which also keeps the division below away from zero.
    steps = std::max(steps, 1);
    if (!send_scripted(PointerAction::down, id, from)) return false;
    engine_.step_frame(frame_seconds);
    for (int step = 1; step <= steps; ++step) {
        // With 4 steps the finger stands at 0.25, 0.5, 0.75 and 1 of the way. The last move
        // already reaches the end, so the lift adds no travel.
        send_scripted(PointerAction::move, id, glm::mix(from, to, float(step) / float(steps)));
        engine_.step_frame(frame_seconds);
    }
    send_scripted(PointerAction::up, id, to);
    engine_.step_frame(frame_seconds);
    return true;
}

bool UiSystem::activate(Object& target) {
    // Unlike click, this does not handle queued input first, so the test sees the UI as it stands
    // now.
    if (!landing_point(target)) return false;
    Button& button = *target.get_component<Button>();
    if (!button.interactable_in_hierarchy()) return false;
    button.on_click().invoke();
    return true;
}

bool UiSystem::click(std::string_view name) {
    return on_named(engine_, name, [this](Object& target) { return click(target); });
}

bool UiSystem::press(std::string_view name) {
    return on_named(engine_, name, [this](Object& target) { return press(target); });
}

}  // namespace engine
