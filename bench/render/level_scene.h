#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace bench {

/// A level-sized side-on scene: 300 meshes along 300 m of track (ground
/// pieces, ramps, crates, spikes, mines, barrels, trees, graves), a moon, four
/// lamps, a dirt spray, the level's UI (timer, coins, lives, five buttons) and
/// a camera with the fog pass. Returns the camera's object.
engine::Object& build_level_scene(engine::Engine& engine);

/// Moves the camera along the track as a ride would, one frame's worth.
void ride_camera(engine::Object& camera, double seconds);

}  // namespace bench
