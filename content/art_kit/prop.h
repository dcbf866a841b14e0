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

}  // namespace content
