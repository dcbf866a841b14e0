#pragma once

#include "content/levels/level_def.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

/// Builds the level's world under `root`: "Obstacles" (each a pivot with its
/// moving piece, a kinematic body driven by game::ObstacleController), "Hazards"
/// (tagged "Spike" or "DeadCollider"), "Mines" (tagged "DestroyAbleMines"),
/// "Traps" (axes and arrows that kill and sound), "Props" (blinking skulls,
/// kunai, the moon, mist), "Markers" and the finishing "CutScene".
void build_level_world(engine::Engine& engine, const LevelDef& level, engine::Object& root);

}  // namespace content
