#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/desktop/desktop_window.h"

namespace engine {

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_GameController* gamepad = nullptr;
    SDL_JoystickID gamepad_id = -1;
    bool vsync = false;
    bool focused = true;
    bool minimised = false;
    bool paused = false;
    /// Touch fingers by SDL's id, as pointer ids 1 and up (0 is the mouse).
    std::map<SDL_FingerID, int> fingers;

    void open_gamepad(int device_index, Input& input);
    void close_gamepad(Input& input);
    int pointer_for_finger(SDL_FingerID finger);
};

}  // namespace engine
