#pragma once

#include "content/art_kit/graveyard_props.h"
#include "content/levels/level_def.h"
#include "engine/core/template.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

// The objects of a level that the game's behaviours look for, each built under `parent`.

/// A checkpoint at `x` on the ground, tagged "Checkpoint": a tall trigger the
/// bike rides through, its own audio source and a game::Checkpoint seeded with
/// `motorcycle`. Child 0 is its look before collection (a cold lantern post),
/// child 1 its look after (the lantern alight), inactive until then.
engine::Object& build_checkpoint(engine::Engine& engine, const GraveyardKit& kit, float x, int number,
                                 const engine::Template& motorcycle, engine::Object& parent);

/// The finish at `x`, tagged "Finish": a trigger tall and wide enough that the
/// chassis and the rider's body both pass through it, under a chequered banner.
engine::Object& build_finish(engine::Engine& engine, const GraveyardKit& kit, float x, engine::Object& parent);

/// The "StartPoint" marker at the bike's spawn, with a chalk line across the track.
engine::Object& build_start_point(engine::Engine& engine, const engine::Vec3& spawn, engine::Object& parent);

/// The "Lerp" viewpoint the finish parks the camera at.
engine::Object& build_lerp(engine::Engine& engine, const ViewpointDef& view, engine::Object& parent);

/// A trigger tagged "Level Complete" on the riding line.
engine::Object& build_level_complete(engine::Engine& engine, const TriggerBoxDef& box, engine::Object& parent);

}  // namespace content
