#pragma once

#include <string_view>

/// Every scene of the game by name and build index: the scene builders
/// register under these, and every load asks for one of them.
namespace game::scenes {

struct SceneId {
    std::string_view name;
    int build_index;
};

/// Creates the persistent ad manager, switch holder and analytics facade, then opens the menu.
inline constexpr SceneId StartUp{"StartUp", 0};
inline constexpr SceneId MainMenu{"MainMenu", 1};
/// The garage.
inline constexpr SceneId BikeSelection{"Bike Selection", 2};
/// The level scene.
inline constexpr SceneId Nocturne{"Nocturne", 3};
/// A loading screen that opens the main menu after six seconds; any scene may load it.
inline constexpr SceneId Loading{"Loading", 4};

// Scenes for developers, reached only with --scene; their indices stay clear of the game's order.
inline constexpr SceneId Demo{"Demo", 100};
inline constexpr SceneId TestTrack{"test-track", 101};

}  // namespace game::scenes
