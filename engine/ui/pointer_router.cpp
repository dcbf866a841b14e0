/*
 * Turns pointer positions into button presses, releases and clicks, and into scroll drags. Going
 * down hit-tests the UI and remembers the nearest button and scroll rectangle at or above the
 * graphic; moving past the threshold gives up the button and starts the drag; lifting ends the
 * drag, or clicks a button that is still captured. Button and drag calls can run listeners that
 * change the scene, so targets are kept as references and looked up again after them.
 */
#include "engine/ui/pointer_router.h"

#include <glm/geometric.hpp>

#include "engine/ui/find_in_parents.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

PointerEvent PointerRouter::event_for(int pointer_id, const Pointer& pointer, Vec2 delta) {
    return PointerEvent{pointer_id, pointer.position, pointer.press_position, delta};
}

void PointerRouter::down(int pointer_id, Vec2 position) {
    // A second down of a held pointer counts as a move; starting afresh would drop the captured
    // button without its release.
    if (is_down(pointer_id)) {
        move(pointer_id, position);
        return;
    }
    Pointer& pointer = pointers_[pointer_id];
    pointer = Pointer{};
    pointer.down = true;
    pointer.position = position;
    pointer.press_position = position;

    Graphic* hit = system_.hit_test(position);
    if (!hit) return;
    pointer.scroll = find_in_parents<ScrollRect>(hit->object());
    Button* button = find_in_parents<Button>(hit->object());
    if (!button) return;
    pointer.captured = button;
    if (button->interactable_in_hierarchy()) {
        // Set before the call, so that a release caused from inside press() still reaches the
        // button.
        pointer.press_notified = true;
        button->press();
    }
}

void PointerRouter::move(int pointer_id, Vec2 position) {
    // Creates the entry for a pointer that has never been down, so position_of also knows hovering
    // pointers.
    Pointer& pointer = pointers_[pointer_id];
    const Vec2 delta = position - pointer.position;
    pointer.position = position;
    if (!pointer.down || !live_scroll(pointer)) return;
    if (!pointer.dragging) {
        if (glm::length(position - pointer.press_position) < system_.drag_threshold()) return;
        // Giving up the button before the drag begins is what keeps the lift from clicking it.
        release_capture(pointer);
        // Each hook below may switch the scroll rectangle off or destroy it.
        if (!live_scroll(pointer)) return;
        pointer.dragging = true;
        live_scroll(pointer)->begin_drag(event_for(pointer_id, pointer, delta));
    }
    if (ScrollRect* scroll = live_scroll(pointer)) scroll->drag(event_for(pointer_id, pointer, delta));
}

void PointerRouter::up(int pointer_id, Vec2 position) {
    if (!is_down(pointer_id)) return;
    // A lift at a new place is first handled as a move, which may itself begin the drag and cancel
    // the click.
    if (position != pointers_[pointer_id].position) move(pointer_id, position);
    Pointer& pointer = pointers_[pointer_id];
    pointer.down = false;

    if (pointer.dragging) {
        pointer.dragging = false;
        // Even on a switched-off scroll rectangle, so it stops dragging; only active behaviours hear it.
        if (ScrollRect* scroll = pointer.scroll.get()) scroll->end_drag(event_for(pointer_id, pointer, Vec2(0.0f)));
    }
    pointer.scroll = {};
    Button* button = pointer.captured.get();
    release_capture(pointer);
    if (!button) return;
    // A release listener may have destroyed the button or covered it; the click needs it still under the pointer.
    Graphic* hit = system_.hit_test(position);
    Button* under = hit ? find_in_parents<Button>(hit->object()) : nullptr;
    // The comparison must come first: the button may be gone, and its pointer is followed only
    // once the hit test has found it again.
    if (under == button && button->interactable_in_hierarchy()) button->click();
}

ScrollRect* PointerRouter::live_scroll(const Pointer& pointer) {
    ScrollRect* scroll = pointer.scroll.get();
    return scroll && scroll->object().active_in_hierarchy() ? scroll : nullptr;
}

void PointerRouter::release_capture(Pointer& pointer) {
    Button* button = pointer.captured.get();
    const bool notified = pointer.press_notified;
    // Cleared before release() runs, so a listener that comes back here cannot release the button
    // twice.
    pointer.captured = {};
    pointer.press_notified = false;
    if (button && notified) button->release();
}

bool PointerRouter::is_down(int pointer_id) const {
    const auto found = pointers_.find(pointer_id);
    return found != pointers_.end() && found->second.down;
}

Vec2 PointerRouter::position_of(int pointer_id) const {
    const auto found = pointers_.find(pointer_id);
    return found == pointers_.end() ? Vec2(0.0f) : found->second.position;
}

std::optional<int> PointerRouter::holder_of(const std::function<bool(const Button&)>& test) const {
    for (const auto& [id, pointer] : pointers_) {
        const Button* button = pointer.captured.get();
        if (pointer.down && button && test(*button)) return id;
    }
    return std::nullopt;
}

}  // namespace engine
