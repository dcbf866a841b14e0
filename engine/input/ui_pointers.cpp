#include "engine/input/ui_pointers.h"

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

void send_pointers_to_ui(Input& input, UiSystem& ui) {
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
