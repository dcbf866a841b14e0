#pragma once

#include <functional>
#include <string_view>

#include "game/scene_table.h"

namespace engine {
class Engine;
class Scenes;
}  // namespace engine

namespace content {

/// The test scene's name; it has no place among the game's build indices.
inline constexpr std::string_view demo_scene_name = game::scenes::Demo.name;
inline constexpr int demo_scene_build_index = game::scenes::Demo.build_index;

struct DemoSceneHooks {
    /// The back key asks the app to end through this.
    std::function<void()> quit;
};

/// The side-on test scene: a night graveyard with ground, ramps, props of
/// every procedural shape, lights, fog, particles, a swinging axe, UI and music.
void register_demo_scene(engine::Scenes& scenes, DemoSceneHooks hooks = {});

/// Builds it into the engine's world now (the scene's builder).
void build_demo_scene(engine::Engine& engine, const DemoSceneHooks& hooks);

}  // namespace content
