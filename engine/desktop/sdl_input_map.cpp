/*
 * Translates SDL's key, button and axis codes into the engine's own, and raw axis readings into
 * floats from -1 to 1. A code the engine has no use for gives nothing, and the event pump then
 * drops that event.
 */
#include "engine/desktop/sdl_input_map.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

// Scancodes name a key's place on the keyboard, not its letter, so W, A, S and D stay together
// under the left hand on other layouts too.
std::optional<Key> key_for_scancode(SDL_Scancode scancode) {
    static constexpr std::array<std::pair<SDL_Scancode, Key>, 13> keys{{
        {SDL_SCANCODE_LEFT, Key::left},
        {SDL_SCANCODE_RIGHT, Key::right},
        {SDL_SCANCODE_UP, Key::up},
        {SDL_SCANCODE_DOWN, Key::down},
        {SDL_SCANCODE_A, Key::a},
        {SDL_SCANCODE_D, Key::d},
        {SDL_SCANCODE_S, Key::s},
        {SDL_SCANCODE_W, Key::w},
        {SDL_SCANCODE_ESCAPE, Key::escape},
        {SDL_SCANCODE_RETURN, Key::enter},
        {SDL_SCANCODE_SPACE, Key::space},
        {SDL_SCANCODE_F11, Key::f11},
        {SDL_SCANCODE_F12, Key::f12},
    }};
    for (const auto& [code, key] : keys) {
        if (code == scancode) return key;
    }
    return std::nullopt;
}

std::optional<GamepadButton> button_for_sdl(Uint8 button) {
    // The engine names the face buttons by position, and SDL's A is the bottom one, hence south.
    switch (static_cast<SDL_GameControllerButton>(button)) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::south;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::east;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::west;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::north;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::left_shoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::right_shoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::dpad_up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::dpad_down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::dpad_left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::dpad_right;
    default: return std::nullopt;
    }
}

std::optional<GamepadAxis> axis_for_sdl(Uint8 axis) {
    switch (static_cast<SDL_GameControllerAxis>(axis)) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::left_x;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::left_y;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::left_trigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::right_trigger;
    // The right stick's axes end up here and are ignored.
    default: return std::nullopt;
    }
}

// Dividing by 32767 takes -32768 just past -1, which the clamp brings back. Triggers rest at 0, so
// they give 0 to 1; a left stick pushed fully up reads -32768 and comes out as 1.
float axis_value_from_sdl(GamepadAxis axis, Sint16 value) {
    // SDL's range is −32768..32767; 32767 is full travel either way.
    const float unit = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    // SDL counts a stick pushed up as negative y.
    return axis == GamepadAxis::left_y ? -unit : unit;
}

}  // namespace engine
