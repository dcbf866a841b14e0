#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "content/levels/level_def.h"
#include "content/levels/level_loader.h"
#include "game/scene_table.h"

namespace engine {
class Engine;
class Object;
class Scenes;
}  // namespace engine

namespace game {
class GamePlay;
}

namespace content {

inline constexpr std::string_view level_scene_name = game::scenes::Nocturne.name;
inline constexpr int level_scene_build_index = game::scenes::Nocturne.build_index;

/// The level scene: the level controller and everything it is handed, the
/// level roots (the one of MainMenuGame::WhichLevelLoad is played), the three
/// bike templates, the cameras, the in-play interface, the outcome panels and
/// the sounds. A level without a usable file shows a message instead of a crash.
/// `levels` reads a level by index: the built-in files, or a test's own levels.
using LevelSource = std::function<LevelLoad(int index)>;
void build_level_scene(engine::Engine& engine, const LevelSource& levels = load_level);
void register_level_scene(engine::Scenes& scenes, LevelSource levels = load_level);
/// False while the level scene shows that its level cannot be played.
bool level_scene_playable(engine::Engine& engine);

/// What the parts of the scene share: the level being played, or why it cannot be.
struct LevelSceneContext {
    std::optional<LevelDef> current;
    /// Shown to the player when the level cannot be played.
    std::string problem;
};

// The parts of the scene, each wiring its share of the level controller's fields.
LevelSceneContext add_level_world(engine::Engine& engine, game::GamePlay& level, const LevelSource& levels);
void add_level_cameras(engine::Engine& engine, game::GamePlay& level, const LevelSceneContext& context);
void add_level_fireworks(engine::Engine& engine, game::GamePlay& level, const LevelSceneContext& context);
void add_level_interface(engine::Engine& engine, game::GamePlay& level, const LevelSceneContext& context);
void add_level_panels(engine::Engine& engine, game::GamePlay& level, engine::Object& canvas);
void add_level_sounds(engine::Engine& engine, game::GamePlay& level);
void add_level_pause_key(engine::Engine& engine);
/// The ghost recorder and the ghost of the best run, after the level controller, the bike
/// templates and the clock, whose start they read.
void add_level_ghost(engine::Engine& engine);

}  // namespace content
