#include "content/art_kit/graveyard_backdrop.h"

#include "content/art_kit/graveyard_props.h"
#include "content/art_kit/prop.h"
#include "content/art_kit/track_pieces.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

// How far behind the riding line each layer stands, and how far apart its pieces are, metres.
// Farther layers are sparser: they stay on screen longer.
constexpr float near_graves_z = 9.0f, near_graves_gap = 7.0f;
constexpr float far_graves_z = 15.0f, far_graves_gap = 9.0f;
constexpr float trees_z = 23.0f, trees_gap = 22.0f;
constexpr float church_z = 36.0f, church_gap = 210.0f;

/// A repeatable jitter in [-1, 1) for the n-th piece of a layer, so rows do not look stamped out.
float jitter(int n, int layer) {
    const unsigned h = (static_cast<unsigned>(n) * 2654435761u) ^ (static_cast<unsigned>(layer) * 40503u);
    return static_cast<float>((h >> 8) % 2000u) / 1000.0f - 1.0f;
}

void graves_row(engine::Engine& engine, const GraveyardKit& kit, float first_x, float last_x, float z, float gap,
                int layer, engine::Object& parent) {
    int n = 0;
    for (float x = first_x; x < last_x; x += gap, ++n) {
        const Vec3 base(x + gap * 0.3f * jitter(n, layer), grounds_top, z + jitter(n, layer + 1));
        const float lean = 8.0f * jitter(n, layer + 2);
        if (n % 3 == 2) {
            stone_cross(engine, kit, base, lean, &parent);
        } else {
            gravestone(engine, kit, base, lean, &parent);
        }
    }
}

/// A small church: nave with a pitched roof and a tower with a spire, in dark stone.
void church(engine::Engine& engine, const engine::MaterialHandle& wall, const engine::MaterialHandle& roof,
            const engine::MaterialHandle& window, float x, engine::Object& parent) {
    engine::Object& building = engine.world().create("Church", &parent);
    building.transform().set_local_position(Vec3(x, grounds_top, church_z));
    prop(engine, "Nave", engine::box_mesh(Vec3(12.0f, 6.0f, 7.0f)), wall, Vec3(0.0f, 3.0f, 0.0f), Vec3(0.0f), &building);
    // The roof: a box turned 45° about x, its ridge along the nave.
    prop(engine, "Roof", engine::box_mesh(Vec3(12.4f, 5.0f, 5.0f)), roof, Vec3(0.0f, 6.0f, 0.0f),
         Vec3(45.0f, 0.0f, 0.0f), &building);
    prop(engine, "Tower", engine::box_mesh(Vec3(3.6f, 13.0f, 3.6f)), wall, Vec3(-7.5f, 6.5f, 0.0f), Vec3(0.0f),
         &building);
    prop(engine, "Spire", engine::cone_mesh(2.4f, 7.0f, 4), roof, Vec3(-7.5f, 16.5f, 0.0f), Vec3(0.0f, 45.0f, 0.0f),
         &building);
    // A lit window in the tower and two in the nave, facing the camera.
    const engine::MeshHandle pane = engine::box_mesh(Vec3(0.8f, 1.6f, 0.1f));
    for (const Vec3 at : {Vec3(-7.5f, 9.0f, -1.85f), Vec3(-2.0f, 3.0f, -3.55f), Vec3(2.5f, 3.0f, -3.55f)}) {
        prop(engine, "Window", pane, window, at, Vec3(0.0f), &building);
    }
}

}  // namespace

void add_graveyard_backdrop(engine::Engine& engine, const GraveyardKit& kit, float first_x, float last_x,
                            engine::Object* parent) {
    engine::Object& root = engine.world().create("Graveyard Backdrop", parent);
    graves_row(engine, kit, first_x, last_x, near_graves_z, near_graves_gap, 0, root);
    graves_row(engine, kit, first_x + 3.0f, last_x, far_graves_z, far_graves_gap, 10, root);
    int n = 0;
    for (float x = first_x + 5.0f; x < last_x; x += trees_gap, ++n) {
        dead_tree(engine, kit, Vec3(x + 6.0f * jitter(n, 20), grounds_top, trees_z + 2.0f * jitter(n, 21)),
                  6.0f * jitter(n, 22), &root);
    }
    const engine::MaterialHandle wall = engine::make_material(Vec4(0.2f, 0.2f, 0.24f, 1.0f));
    const engine::MaterialHandle roof = engine::make_material(Vec4(0.1f, 0.1f, 0.13f, 1.0f));
    const engine::MaterialHandle window = glowing_material(Vec4(1.0f, 0.75f, 0.4f, 1.0f), Vec3(0.9f, 0.6f, 0.25f));
    for (float x = first_x + 110.0f; x < last_x; x += church_gap) church(engine, wall, roof, window, x, root);
}

}  // namespace content
