#pragma once

#include "content/art_kit/graveyard_props.h"
#include "content/levels/level_def.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

/// How tall a prop of this kind stands at scale 1, metres.
float scenery_height(SceneryKind kind);

/// Builds one prop of a level, drawn only, standing on the ground at its x and z.
engine::Object& build_scenery(engine::Engine& engine, const GraveyardKit& kit, const SceneryDef& def,
                              engine::Object& parent);

}  // namespace content
