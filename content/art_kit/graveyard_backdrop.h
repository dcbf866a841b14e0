#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

struct GraveyardKit;

/// The graveyard behind the riding line from `first_x` to `last_x`, in layers that pass at
/// different speeds as the camera rides by: two rows of graves, bare trees, and a church
/// every couple of hundred metres, all on the soil beside the track. Drawn only.
void add_graveyard_backdrop(engine::Engine& engine, const GraveyardKit& kit, float first_x, float last_x,
                            engine::Object* parent = nullptr);

}  // namespace content
