#pragma once

namespace engine {
class Engine;
}

namespace content {

/// When the frame first shows: on the first arrow (a scene a mouse mostly drives), or round the
/// button nearest the middle as soon as one can be pressed (panels that wait for an answer).
enum class KeyFocusStart { on_first_arrow, at_once };

/// Adds the scene's key focus: a frame the arrows and the d-pad move between the buttons a finger
/// could press, and Enter, Space or the gamepad's south button to press the framed one.
void add_key_focus(engine::Engine& engine, KeyFocusStart start = KeyFocusStart::on_first_arrow);

}  // namespace content
