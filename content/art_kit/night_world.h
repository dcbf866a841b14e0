#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

/// The night every riding scene shares: the sky with its stars and moon, the
/// ambient light and the moonlight (an object named "Moonlight" under `parent`).
void add_night_sky(engine::Engine& engine, engine::Object* parent = nullptr);

/// `count` dark hills far behind the riding line from `first_x` on, 28 m apart,
/// which the fog turns into silhouettes.
void add_far_hills(engine::Engine& engine, float first_x, int count, engine::Object* parent = nullptr);

}  // namespace content
