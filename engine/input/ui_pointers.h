#pragma once

namespace engine {

class Input;
class UiSystem;

/// Hands the input's mouse and touch pointers to the UI model, and sends the
/// UI's scripted fingers (click, press, release, drag) in through the input,
/// so a test's taps pass the same door as a player's. Add the Input module
/// before the UiSystem, so a press reaches the UI in the same frame. A
/// cancelled touch counts as a lift.
void send_pointers_to_ui(Input& input, UiSystem& ui);

}  // namespace engine
