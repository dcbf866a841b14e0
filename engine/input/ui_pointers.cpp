/*
 * Joins the input and the UI in both directions: a scripted finger enters through apply_now, and
 * if it is let in, the sink hands it to the UI before the call returns. Both callbacks hold
 * references, so the input and the UI must outlive their use.
 */
#include "engine/input/ui_pointers.h"

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

PointerPhase phase_of(UiSystem::PointerAction action) {
    switch (action) {
        case UiSystem::PointerAction::down: return PointerPhase::pressed;
        case UiSystem::PointerAction::move: return PointerPhase::moved;
        case UiSystem::PointerAction::up: return PointerPhase::released;
    }
    return PointerPhase::cancelled;
}

}  // namespace

void send_pointers_to_ui(Input& input, UiSystem& ui) {
    // The UI's scripted fingers take the door of every other pointer.
    ui.set_scripted_pointer_door([&input](UiSystem::PointerAction action, int pointer_id, Vec2 position) {
        // The result tells the UI whether the finger was let in.
        return input.apply_now(PointerInput{pointer_id, phase_of(action), position});
    });
    input.set_pointer_sink([&ui](const PointerInput& pointer) {
        switch (pointer.phase) {
        case PointerPhase::pressed: ui.pointer_down(pointer.id, pointer.position); break;
        case PointerPhase::moved: ui.pointer_move(pointer.id, pointer.position); break;
        case PointerPhase::released:
        case PointerPhase::cancelled: ui.pointer_up(pointer.id, pointer.position); break;
        }
    });
}

}  // namespace engine
