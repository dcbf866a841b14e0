// The ghost of the best run: its recorder and the pale rider that replays it.
#include "content/level_scene/level_scene.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "game/ghost/ghost_recorder.h"
#include "game/ghost/ghost_rider.h"

namespace content {

namespace {

/// Pale blue and see-through, so the ghost never passes for a second player.
const engine::Vec4 ghost_colour{0.78f, 0.9f, 1.0f, 0.38f};
/// A glow of its own, so it still reads as pale away from the lamps.
const engine::Vec4 ghost_glow{0.22f, 0.3f, 0.42f, 1.0f};
/// The bike and rider are about 0.5 m deep: 0.9 m further from the camera clears them.
constexpr float ghost_depth_offset = 0.9f;

}  // namespace

void add_level_ghost(engine::Engine& engine) {
    engine.world().create("GhostRecorder").add_component<game::ghost::GhostRecorder>();
    auto& rider = engine.world().create("Ghost").add_component<game::ghost::GhostRider>();
    rider.GhostMaterial = engine::make_material(ghost_colour);
    rider.GhostMaterial->set_color("_EmissionColor", ghost_glow);
    rider.DepthOffset = ghost_depth_offset;
}

}  // namespace content
