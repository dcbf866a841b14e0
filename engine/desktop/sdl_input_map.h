#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/input_events.h"

namespace engine {

/// Keys by their place on the keyboard, so W, A, S and D work on any layout.
std::optional<Key> key_for_scancode(SDL_Scancode scancode);
std::optional<GamepadButton> button_for_sdl(Uint8 button);
std::optional<GamepadAxis> axis_for_sdl(Uint8 axis);
/// SDL's stick and trigger units to ours: sticks −1..1 with +y up, triggers 0..1.
float axis_value_from_sdl(GamepadAxis axis, Sint16 value);

}  // namespace engine
