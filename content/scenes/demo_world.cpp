/*
 * Lays out the solid parts of the test scene: ground, rocks and hills, the row of track pieces
 * along z = 0, and the graveyard behind it. Meshes and materials are made once per kind and shared
 * between props, with variety coming from position, turn and scale. Heights are mostly worked out
 * by hand from the mesh sizes so that pieces rest on the ground at y = 0 or on each other. A few
 * props also get behaviours or an animation that keep them moving.
 */
#include <cmath>

#include "content/art_kit/graveyard_props.h"
#include "content/art_kit/painted_textures.h"
#include "content/art_kit/prop.h"
#include "content/scenes/demo_behaviours.h"
#include "content/scenes/demo_parts.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Makes a new material on every call, so the tint and tiling set here don't affect other users of
// the same texture.
engine::MaterialHandle textured(const engine::TextureHandle& texture, const Vec4& tint, const Vec2& tiles) {
    engine::MaterialHandle material = engine::make_material(tint);
    material->set_texture("_MainTex", texture);
    material->set_texture_scale("_MainTex", tiles);
    return material;
}

}  // namespace

void add_ground_and_hills(engine::Engine& engine) {
    // 400 m of ground, its top at y = 0, from behind the camera to 11 m beyond the riding line.
    engine::Object& ground = prop(engine, "Ground", engine::box_mesh(Vec3(400.0f, 2.0f, 32.0f)),
                                  textured(dirt_texture(), Vec4(0.42f, 0.36f, 0.32f, 1.0f), Vec2(100.0f, 8.0f)),
                                  Vec3(0.0f, -1.0f, -5.0f));
    ground.set_tag("Ground");

    // Rocks in the foreground, squashed spheres half sunk in the dirt.
    const engine::MaterialHandle rock = textured(stone_texture(), Vec4(0.34f, 0.3f, 0.27f, 1.0f), Vec2(1.0f));
    const engine::MeshHandle boulder = engine::sphere_mesh(1.0f, 16, 10);
    const struct {
        float x, z, size;
    } rocks[] = {{-12, -5, 0.9f}, {-5.5f, -6.5f, 0.6f}, {3.5f, -5.5f, 1.1f}, {10, -7, 0.7f}, {15, -4.5f, 0.8f}};
    for (const auto& r : rocks) {
        // The turn is derived from x, so rocks sharing one mesh show different sides: x = -12
        // gives -240 degrees and x = 10 gives 200.
        engine::Object& object = prop(engine, "Rock", boulder, rock, Vec3(r.x, 0.0f, r.z), Vec3(0.0f, r.x * 20.0f, 0.0f));
        // Wider than deep and flattened: size 0.9 becomes a scale of 1.26, 0.54, 0.9.
        object.transform().set_local_scale(Vec3(r.size * 1.4f, r.size * 0.6f, r.size));
    }

    // Far hills: half-buried spheres the fog turns into silhouettes.
    const engine::MaterialHandle hill = engine::make_material(Vec4(0.16f, 0.2f, 0.2f, 1.0f));
    const engine::MeshHandle dome = engine::sphere_mesh(1.0f, 32, 16);
    const struct {
        float x, z, radius;
    } hills[] = {{-60, 70, 28}, {-18, 60, 20}, {20, 75, 30}, {55, 62, 22}, {90, 80, 32}, {-95, 66, 24}};
    for (const auto& h : hills) {
        // The centre is sunk by 0.45 of the radius, so a hill of radius 20 is centred at y = -9
        // and its top reaches 11.
        engine::Object& object = prop(engine, "Hill", dome, hill, Vec3(h.x, -h.radius * 0.45f, h.z));
        object.transform().set_local_scale(Vec3(h.radius * 1.6f, h.radius, h.radius));
    }
}

void add_track(engine::Engine& engine) {
    const engine::MaterialHandle rock = textured(stone_texture(), Vec4(0.55f, 0.52f, 0.5f, 1.0f), Vec2(2.0f, 1.0f));
    const engine::MaterialHandle wood = engine::make_material(Vec4(0.55f, 0.36f, 0.2f, 1.0f));
    const engine::MaterialHandle metal = engine::make_material(Vec4(0.62f, 0.64f, 0.7f, 1.0f));

    // Crates at the start.
    const engine::MeshHandle crate = engine::box_mesh(Vec3(1.2f));
    prop(engine, "Crate", crate, wood, Vec3(-11.0f, 0.6f, 0.0f));
    prop(engine, "Crate", crate, wood, Vec3(-9.7f, 0.6f, 0.3f), Vec3(0, 0, 0));
    // Rests on the two below: their tops are at 1.2 and half of its own height is 0.6, hence 1.8.
    prop(engine, "Crate", crate, wood, Vec3(-10.4f, 1.8f, 0.1f), Vec3(0.0f, 0.0f, 8.0f));

    // A kicker, a table and a landing.
    prop(engine, "Ramp Up", engine::wedge_mesh(Vec3(5.0f, 1.6f, 3.0f)), rock, Vec3(-4.5f, 0.8f, 0.0f));
    prop(engine, "Table", engine::box_mesh(Vec3(3.0f, 1.6f, 3.0f)), rock, Vec3(-0.5f, 0.8f, 0.0f));
    // The same kind of wedge as the way up, turned half round so that it slopes down towards +x.
    prop(engine, "Ramp Down", engine::wedge_mesh(Vec3(4.0f, 1.6f, 3.0f)), rock, Vec3(3.0f, 0.8f, 0.0f),
         Vec3(0.0f, 180.0f, 0.0f));

    // A conveyor whose stripes run along it.
    engine::Object& belt = prop(engine, "Conveyor", engine::box_mesh(Vec3(5.0f, 0.4f, 3.0f)),
                                textured(warning_stripes_texture(), Vec4(1.0f), Vec2(2.5f, 1.0f)),
                                Vec3(8.5f, 0.2f, 0.0f));
    // One repeat of the stripes covers 5 / 2.5 = 2 m of belt, so 0.5 widths per second moves them
    // at 1 m/s.
    belt.add_component<DemoScrollTexture>().scroll_speed = 0.5f;

    // Spikes and mines.
    const engine::MeshHandle spike = engine::cone_mesh(0.25f, 0.9f, 16);
    for (int i = 0; i < 5; ++i) {
        const auto n = static_cast<float>(i);
        // Steps along x from 12 to 14.2 while z cycles through three rows, -0.6, -0.3 and 0, then
        // starts over. A y of 0.45 is half the cone's height, so its base is on the ground.
        prop(engine, "Spike", spike, metal, Vec3(12.0f + 0.55f * n, 0.45f, -0.6f + 0.3f * static_cast<float>(i % 3)));
    }
    const engine::MeshHandle mine = engine::sphere_mesh(0.35f);
    const engine::MaterialHandle mine_skin = glowing_material(Vec4(0.35f, 0.05f, 0.05f, 1.0f), Vec3(0.5f, 0.02f, 0.0f));
    prop(engine, "Mine", mine, mine_skin, Vec3(-7.2f, 0.3f, -0.4f));
    prop(engine, "Mine", mine, mine_skin, Vec3(17.5f, 0.3f, 0.2f));

    // Barrels, a spinning tyre and a post.
    const engine::MeshHandle barrel = engine::cylinder_mesh(0.45f, 1.1f);
    const engine::MaterialHandle rust = engine::make_material(Vec4(0.5f, 0.25f, 0.14f, 1.0f));
    prop(engine, "Barrel", barrel, rust, Vec3(5.8f, 0.55f, 1.6f));
    prop(engine, "Barrel", barrel, rust, Vec3(6.8f, 0.55f, 2.0f));
    // Lying on its side, so it rests on its radius of 0.45; the upright ones are raised by half
    // their height, 0.55.
    prop(engine, "Barrel", barrel, rust, Vec3(6.3f, 0.45f, 0.6f), Vec3(90.0f, 0.0f, 20.0f));
    // The centre is the table top plus the tyre's outer radius: 1.6 + 0.7 + 0.25 = 2.55.
    engine::Object& tyre = prop(engine, "Tyre", engine::torus_mesh(0.7f, 0.25f),
                                engine::make_material(Vec4(0.12f, 0.12f, 0.13f, 1.0f)), Vec3(-0.5f, 2.55f, 0.0f));
    // One full turn takes 3 s.
    tyre.add_component<DemoSpin>().degrees_per_second = Vec3(0.0f, 0.0f, -120.0f);

    // A swinging axe: a pivot that a looping keyframed animation rocks through ±40°.
    engine::Object& pivot = engine.world().create("Axe Pivot");
    pivot.transform().set_position(Vec3(11.0f, 6.5f, 0.0f));
    std::vector<engine::TransformKey> swing;
    // Seventeen keys, because both ends are included: k = 0 and k = 16 each have a sine of zero,
    // so the loop closes without a jump. In between, k = 4 falls at 0.6 s with 40 degrees and k =
    // 12 at 1.8 s with -40.
    for (int k = 0; k <= 16; ++k) {
        const float t = static_cast<float>(k) / 16.0f;
        const float angle = 40.0f * std::sin(2.0f * engine::pi * t);
        // A key carries a position as well as a rotation, so the pivot's own is repeated to hold
        // it in place while it turns. It must therefore be positioned before this loop.
        swing.push_back({2.4f * t, pivot.transform().local_position(), engine::quat_from_euler(Vec3(0, 0, angle))});
    }
    pivot.add_component<engine::TransformAnimation>(std::move(swing), true);
    // Child positions are relative to the pivot. Centring the 4.2 m handle at -2.1 puts its upper
    // end on the pivot, so it swings from there; hanging straight, its lower end is at 6.5 - 4.2 =
    // 2.3 m.
    prop(engine, "Axe Handle", engine::box_mesh(Vec3(0.14f, 4.2f, 0.14f)), wood, Vec3(0.0f, -2.1f, 0.0f),
         Vec3(0.0f), &pivot);
    prop(engine, "Axe Blade", engine::wedge_mesh(Vec3(1.4f, 0.9f, 0.12f)), metal, Vec3(0.45f, -4.1f, 0.0f),
         Vec3(0.0f, 0.0f, -90.0f), &pivot);
}

void add_graveyard(engine::Engine& engine) {
    // One kit serves every stone, the lamp post and the trees below.
    const GraveyardKit kit = graveyard_kit();
    const struct {
        float x, z, lean;
        bool cross;
    } graves[] = {{-14, 4.5f, 4, false}, {-8, 5.5f, -6, true}, {-3, 6, 3, false}, {2, 5, -3, true},
                  {7.5f, 6.5f, 8, false}, {12, 5, -5, true}, {16, 6, 2, false}};
    for (const auto& g : graves) {
        if (g.cross) {
            stone_cross(engine, kit, Vec3(g.x, 0.0f, g.z), g.lean);
        } else {
            gravestone(engine, kit, Vec3(g.x, 0.0f, g.z), g.lean);
        }
    }
    // Its light is added with the effects.
    lamp_post(engine, kit, Vec3(-2.5f, 0.0f, 2.5f), kit.lantern_lit);
    // At z = 9 the trees stand behind the graves and still on the ground, which ends at 11.
    for (const float x : {-20.0f, -6.0f, 9.5f, 24.0f}) dead_tree(engine, kit, Vec3(x, 0.0f, 9.0f), 4.0f);
}

}  // namespace content
