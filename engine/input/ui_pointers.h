#pragma once

namespace engine {

class Input;
class UiSystem;

/// Hands the input's mouse and touch pointers to the UI model. Add the Input
/// module before the UiSystem, so a press reaches the UI in the same frame.
/// A cancelled touch counts as a lift.
void send_pointers_to_ui(Input& input, UiSystem& ui);

}  // namespace engine
