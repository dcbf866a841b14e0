#pragma once

#include "content/levels/level_def.h"
#include "engine/core/template.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

struct LevelBuildSettings {
    /// The bike the checkpoints seed for respawns until the first touch picks the saved bike.
    engine::Template motorcycle_template;
    /// The root's parent (the level scene's container of level roots), or none.
    engine::Object* parent = nullptr;
    /// The level scene builds every root switched off and switches on the one it plays;
    /// nothing under an inactive root wakes until then.
    bool active = true;
};

/// Builds a level as one root object named "Level_" + (index + 1), with
/// everything of the level below it: the track pieces (tagged "Ground", walls
/// not), the checkpoints (tagged "Checkpoint"), the finish (tagged "Finish"),
/// the "StartPoint" marker at the spawn, the "Lerp" viewpoint, the optional
/// "Level Complete" trigger, the scenery and the graveyard grounds the
/// scenery stands on. The bike's spawn marker belongs to the scene (see LevelDef::spawn_point).
engine::Object& build_level_root(engine::Engine& engine, const LevelDef& level, const LevelBuildSettings& settings);

}  // namespace content
