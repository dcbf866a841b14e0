#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace content {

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
