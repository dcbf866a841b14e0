/*
 * Keeps the button's share of the UI system's tally of key-focusable buttons, and counts the
 * pointers holding it. Attaching, detaching, activation and focusability changes all lead to one
 * recount, which touches the tally only when this button's own answer flips.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Button::set_key_focusable(bool focusable) {
    key_focusable_ = focusable;
    recount(system_ != nullptr && object().active_in_hierarchy());
}

void Button::on_attached() {
    system_ = engine().module<UiSystem>();
    recount(object().active_in_hierarchy());
}

void Button::on_activation_changed(bool active_in_hierarchy) { recount(active_in_hierarchy); }

void Button::on_detached() {
    // Must come before the pointer is cleared, since a counted button still needs the system to
    // take itself off the tally.
    recount(false);
    system_ = nullptr;
}

void Button::recount(bool active) {
    const bool counts = system_ != nullptr && active && key_focusable_;
    if (counts == counted_) return;
    counted_ = counts;
    system_->key_focusable_buttons_ += counts ? 1 : -1;
}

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
    // With two holders, the first release still leaves the button pressed, though its listeners
    // are called.
    if (holders_ > 0) --holders_;
    release_.invoke();
}

}  // namespace engine
