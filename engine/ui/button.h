#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class UiSystem;

/// A pressable rectangle. It needs a graphic on its object or below it for
/// pointers to hit. A pointer that goes down on it captures it: the button's
/// release comes when that pointer lifts, wherever it is then; a click comes
/// when the pointer lifts over the same button while it is interactable.
/// A non-interactable button still catches the pointer, and calls nothing.
/// Every press is followed by exactly one release, even when the button was
/// switched off or made non-interactable in between; only its destruction
/// drops the release.
class Button : public Component {
public:
    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable) { interactable_ = interactable; }
    /// Its own flag, and every canvas group on its object or above allows interaction.
    bool interactable_in_hierarchy() const;

    UiEvent& on_click() { return click_; }
    /// A pointer went down on it while it was interactable (hold buttons).
    UiEvent& on_press() { return press_; }
    /// A pointer whose press reached `on_press` lifted.
    UiEvent& on_release() { return release_; }

    /// Held by at least one pointer whose press reached `on_press`.
    bool pressed() const { return holders_ > 0; }

    /// Whether the keys' focus may land on it; hold controls that have keys of their own say no.
    bool key_focusable() const { return key_focusable_; }
    void set_key_focusable(bool focusable);

protected:
    void on_attached() override;
    void on_activation_changed(bool active_in_hierarchy) override;
    void on_detached() override;

private:
    friend class PointerRouter;

    /// Tells the UI whether this button now counts among those the keys could focus.
    void recount(bool active);

    void press();
    void release();
    void click() { click_.invoke(); }

    UiEvent click_;
    UiEvent press_;
    UiEvent release_;
    bool interactable_ = true;
    bool key_focusable_ = true;
    int holders_ = 0;
    UiSystem* system_ = nullptr;
    bool counted_ = false;
};

}  // namespace engine
