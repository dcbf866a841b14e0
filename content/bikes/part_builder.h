#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class Engine;
class Object;
class RigidBody;
}  // namespace engine

namespace content {

/// A jointed part of a bike or its rider: an object with a rigid body at a
/// place in its parent's frame, on a physics layer, held in the side-on plane until a crash frees it.
struct PartDef {
    std::string name;
    engine::Vec3 position{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 1.0f;
    int layer = 0;
};

engine::RigidBody& add_part(engine::Engine& engine, engine::Object& parent, const PartDef& part);

/// A drawn piece on an object (or a child of it when it needs its own pose).
void add_look(engine::Object& object, engine::MeshHandle mesh, engine::MaterialHandle material,
              const engine::Vec3& offset = engine::Vec3(0.0f), const engine::Quat& rotation = engine::Quat(1, 0, 0, 0));

/// Rotation that turns +y to point from `from` to `to` in the x-y plane.
engine::Quat along(const engine::Vec3& from, const engine::Vec3& to);

}  // namespace content
