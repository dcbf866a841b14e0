#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

/// An object with a mesh renderer, placed in world space (Euler degrees z, x, y).
engine::Object& prop(engine::Engine& engine, std::string name, engine::MeshHandle mesh,
                     engine::MaterialHandle material, const engine::Vec3& position,
                     const engine::Vec3& euler_degrees = engine::Vec3(0.0f), engine::Object* parent = nullptr);

// The parts of the test scene (demo_world.cpp, demo_effects.cpp, demo_ui.cpp).
void add_ground_and_hills(engine::Engine& engine);
/// Ramps, a table, a conveyor, spikes, mines, barrels, a tyre and a swinging axe along z = 0.
void add_track(engine::Engine& engine);
/// Gravestones, a lamp post and dead trees behind the track.
void add_graveyard(engine::Engine& engine);
/// A campfire's embers and light, fireworks, a ghost's glow.
void add_effects(engine::Engine& engine);
void add_demo_ui(engine::Engine& engine);

}  // namespace content
