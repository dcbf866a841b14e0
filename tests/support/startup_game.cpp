/*
 * Starts the whole game for a test: services first, then the game's scenes, then the start-up
 * scene, with taps passed to the UI system.
 */
#include "tests/support/startup_game.h"

#include "content/runtime/game_scenes.h"
#include "content/startup_scene/startup_scene.h"
#include "engine/ui/ui_system.h"

namespace harness {

namespace {

/// The device's reachability is set before any service asks for it.
PhoneServices add_services(engine::Engine& engine, platform::DeviceServices& device, const StartUpGameOptions& options) {
    device.set_internet_reachable(options.online);
    return add_phone_services_in_memory(engine, options.phone);
}

}  // namespace

// Initialising phone_ runs add_services before the body, so the services are in the engine before
// the start-up scene is built.
StartUpGame::StartUpGame(const StartUpGameOptions& options) : phone_(add_services(engine(), device(), options)) {
    content::register_game_scenes(engine().scenes());
    start_scene(content::startup_scene_name);
}

bool StartUpGame::click(std::string_view button) { return engine().require<engine::UiSystem>().click(button); }

}  // namespace harness
