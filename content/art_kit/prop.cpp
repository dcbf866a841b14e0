/*
 * Creates one named object that is drawn with a given mesh and material, the building block for
 * larger models.
 */
#include "content/art_kit/prop.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace content {

engine::Object& prop(engine::Engine& engine, std::string name, engine::MeshHandle mesh,
                     engine::MaterialHandle material, const engine::Vec3& position, const engine::Vec3& euler_degrees,
                     engine::Object* parent) {
    engine::Object& object = engine.world().create(std::move(name), parent);
    // Position and rotation are relative to the parent, so parts follow whatever root they hang
    // under.
    object.transform().set_local_position(position);
    object.transform().set_local_rotation(engine::quat_from_euler(euler_degrees));
    object.add_component<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

}  // namespace content
