/*
 * Runs the builder inside a build scope, so the root is placed before the copy's creation hooks
 * run.
 */
#include "engine/core/template.h"

#include "engine/core/engine.h"

namespace engine {

Object& Template::instantiate(Engine& engine, const Vec3& position, const Quat& rotation) const {
    World::BuildScope scope(engine.world());
    Object& root = builder_(engine);
    root.transform().set_position_and_rotation(position, rotation);
    return root;
}

}  // namespace engine
