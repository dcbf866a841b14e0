#pragma once

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

/// A lit material that also glows by itself (lanterns, mines, eyes).
engine::MaterialHandle glowing_material(const engine::Vec4& colour, const engine::Vec3& glow);

/// Meshes and materials of the graveyard props, made once and shared by every prop built from them.
struct GraveyardKit {
    engine::MaterialHandle stone, iron, bark, bone, socket, lantern_lit, lantern_dark;
    engine::MeshHandle slab, headstone_top, beam, arm, trunk, bough, pole, lantern, cranium, jaw, eye, rail, picket,
        picket_tip;
};
GraveyardKit graveyard_kit();

// Each prop is drawn only (no collider) and stands with its foot at `base`, in
// its parent's frame; `lean` tilts it about z, in degrees. Heights in metres.

inline constexpr float gravestone_height = 1.4f;
inline constexpr float cross_height = 1.6f;
inline constexpr float dead_tree_height = 6.0f;
inline constexpr float lamp_post_height = 4.3f;
inline constexpr float skull_height = 0.35f;
inline constexpr float fence_height = 1.25f;
/// A fence section runs this far along x.
inline constexpr float fence_length = 2.4f;

engine::Object& gravestone(engine::Engine& engine, const GraveyardKit& kit, const engine::Vec3& base, float lean,
                           engine::Object* parent = nullptr);
engine::Object& stone_cross(engine::Engine& engine, const GraveyardKit& kit, const engine::Vec3& base, float lean,
                            engine::Object* parent = nullptr);
engine::Object& dead_tree(engine::Engine& engine, const GraveyardKit& kit, const engine::Vec3& base, float lean,
                          engine::Object* parent = nullptr);
/// An iron post with a lantern on top (kit.lantern_lit, kit.lantern_dark or a colour of the caller's).
engine::Object& lamp_post(engine::Engine& engine, const GraveyardKit& kit, const engine::Vec3& base,
                          const engine::MaterialHandle& lantern, engine::Object* parent = nullptr);
/// A skull facing the side camera.
engine::Object& skull(engine::Engine& engine, const GraveyardKit& kit, const engine::Vec3& base, float lean,
                      engine::Object* parent = nullptr);
/// Iron railings from `base` along +x.
engine::Object& fence(engine::Engine& engine, const GraveyardKit& kit, const engine::Vec3& base, float lean,
                      engine::Object* parent = nullptr);

}  // namespace content
