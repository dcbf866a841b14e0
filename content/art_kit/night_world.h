#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

/// The night every riding scene shares: the sky with its stars and moon, the
/// ambient light and the moonlight (an object named "Moonlight" under `parent`).
void add_night_sky(engine::Engine& engine, engine::Object* parent = nullptr);

/// Whether the far hills stand on the grounds behind the track (TrackBuilder::grounds), which reach
/// out under them and hide their feet, or alone against the sky.
enum class HillFeet { hidden_by_the_grounds, in_view };

/// `count` dark hills far behind the riding line from `first_x` on, 28 m apart, which the fog turns
/// into silhouettes. Feet the grounds hide are left out: they were most of the hills' picture, each
/// pixel of it shaded by a software rasteriser only to fail the depth test.
void add_far_hills(engine::Engine& engine, float first_x, int count, HillFeet feet, engine::Object* parent = nullptr);

}  // namespace content
