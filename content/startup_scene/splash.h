#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

/// What the start-up and loading scenes show while the player waits: the night
/// sky over the far hills, the title, a spinner "SplashSpinner" and a status
/// line "SplashStatus" with `status` in it, on the canvas "Splash Canvas".
void add_splash(engine::Engine& engine, const std::string& status);

}  // namespace content
