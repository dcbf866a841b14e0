#pragma once

#include "engine/core/handle.h"
#include "engine/ui/button.h"

/// Wiring a button to a behaviour's operations, the way scenes hand buttons to
/// their controllers: each listener holds a handle, so a click that comes
/// after the behaviour is gone does nothing.
namespace engine::ui {

/// Calls `operation` on `target` when the button is clicked.
template <class T>
void on_click(Button& button, T& target, void (T::*operation)()) {
    const Ref<T> handle = &target;
    button.on_click().add_listener([handle, operation] {
        if (T* live = handle.get()) (live->*operation)();
    });
}

/// Runs `action(target)` when the button is clicked.
template <class T, class Action>
void on_click_call(Button& button, T& target, Action action) {
    const Ref<T> handle = &target;
    button.on_click().add_listener([handle, action] {
        if (T* live = handle.get()) action(*live);
    });
}

/// A hold button: `press` when a finger goes down on it, `release` when it lifts.
template <class T>
void on_hold(Button& button, T& target, void (T::*press)(), void (T::*release)()) {
    const Ref<T> handle = &target;
    button.on_press().add_listener([handle, press] {
        if (T* live = handle.get()) (live->*press)();
    });
    button.on_release().add_listener([handle, release] {
        if (T* live = handle.get()) (live->*release)();
    });
}

}  // namespace engine::ui
