#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::interactable_in_hierarchy() const {
    if (!interactable_) return false;
    for (const Object* up = &object(); up != nullptr; up = up->parent()) {
        const CanvasGroup* group = up->get_component<CanvasGroup>();
        if (group && !group->interactable()) return false;
    }
    return true;
}

void Button::press() {
    ++holders_;
    press_.invoke();
}

void Button::release() {
    if (holders_ > 0) --holders_;
    release_.invoke();
}

}  // namespace engine
