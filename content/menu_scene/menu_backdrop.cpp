// The night graveyard behind the menu: the levels' sky, hills and fog, a
// row of graves, and the menu's two particle effects.
#include "content/menu_scene/menu_scene.h"
#include "content/art_kit/graveyard_props.h"
#include "content/art_kit/night_world.h"
#include "content/art_kit/track_pieces.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/menu/main_menu_game.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Puts the eye in front of the yard at z -9, looking towards positive z and slightly upwards: the
// aim rises 0.2 over 15 units. A larger z in the props below therefore means farther from the
// viewer. The audio listener shares the object, so sound is heard from the camera's place.
void add_camera(engine::Engine& engine) {
    engine::Object& view = engine.world().create("Main Camera");
    view.set_tag("MainCamera");
    view.transform().set_position(Vec3(0.0f, 2.4f, -9.0f));
    view.transform().look_at(Vec3(0.0f, 2.6f, 6.0f));
    engine::Camera& camera = view.add_component<engine::Camera>();
    camera.set_field_of_view(55.0f);
    camera.set_clip_planes(0.3f, 400.0f);
    camera.set_depth_texture(true);
    // The levels' fog, so the menu is the same night.
    camera.set_image_effect(engine::make_fog_material(Vec4(0.12f, 0.11f, 0.2f, 1.0f), 14.0f, 0.03f));
    view.add_component<engine::AudioListener>();
}

// Hangs the whole yard under one object and layers it by z: skulls and lamps at 1.0 to 1.5,
// gravestones at 3.0 to 4.5, crosses at 5.5 and 5.8, the fence at 7 and the trees behind it. The
// nearest props stand at height 0, the rest on grounds_top.
void add_graves(engine::Engine& engine) {
    engine::Object& yard = engine.world().create("Graveyard");
    TrackBuilder yard_ground(engine, night_track_looks(), &yard);
    yard_ground.ground(-40.0f, 40.0f);
    yard_ground.grounds(-40.0f, 40.0f);
    const GraveyardKit kit = graveyard_kit();
    // A crooked row behind the ground's front edge; the middle stays clear behind the panels.
    const struct {
        float x, z, lean;
    } stones[] = {{-9.5f, 3.0f, 4.0f}, {-7.2f, 4.5f, -6.0f}, {-4.8f, 3.2f, 2.0f}, {5.0f, 3.4f, -3.0f}, {7.6f, 4.2f, 7.0f},
                  {10.2f, 3.1f, -2.0f}};
    // Behind the track's strip they stand on the lower soil.
    for (const auto& stone : stones) gravestone(engine, kit, Vec3(stone.x, grounds_top, stone.z), stone.lean, &yard);
    stone_cross(engine, kit, Vec3(-2.6f, grounds_top, 5.5f), 5.0f, &yard);
    stone_cross(engine, kit, Vec3(2.8f, grounds_top, 5.8f), -4.0f, &yard);
    dead_tree(engine, kit, Vec3(-13.0f, grounds_top, 9.0f), 3.0f, &yard);
    dead_tree(engine, kit, Vec3(12.5f, grounds_top, 8.0f), -5.0f, &yard);
    // The x and z of both posts are repeated by the emitters in add_embers; a post that moves must
    // take its emitter along.
    lamp_post(engine, kit, Vec3(-6.0f, 0.0f, 1.5f), kit.lantern_lit, &yard);
    lamp_post(engine, kit, Vec3(6.2f, 0.0f, 1.5f), kit.lantern_lit, &yard);
    // Each section is placed one fence_length further right than the last, starting at x -14.4;
    // section 3 goes to -14.4 + 3 * fence_length.
    for (int section = 0; section < 12; ++section) {
        fence(engine, kit, Vec3(-14.4f + fence_length * static_cast<float>(section), grounds_top, 7.0f), 0.0f,
              &yard);
    }
    skull(engine, kit, Vec3(-4.2f, 0.0f, 1.2f), 10.0f, &yard);
    skull(engine, kit, Vec3(4.4f, 0.0f, 1.0f), -15.0f, &yard);
}

/// Embers rising from both lanterns.
engine::Object& add_embers(engine::Engine& engine) {
    engine::ParticleSettings embers;
    embers.rate = 14.0f;
    embers.lifetime = Vec2(1.5f, 3.0f);
    embers.speed = Vec2(0.4f, 1.0f);
    embers.size = Vec2(0.06f, 0.14f);
    embers.end_size_factor = 0.3f;
    embers.start_colour = Vec4(1.0f, 0.75f, 0.3f, 1.0f);
    // Alpha ends at 0, so an ember fades away instead of vanishing at full brightness.
    embers.end_colour = Vec4(0.9f, 0.2f, 0.05f, 0.0f);
    embers.cone_angle = 25.0f;
    embers.radius = 0.2f;
    embers.seed = 5;
    // The root has no particle system of its own; it groups the two emitters so that the menu can
    // handle both through one reference.
    engine::Object& root = engine.world().create("MainMenuParticle1");
    for (const float x : {-6.0f, 6.2f}) {
        engine::Object& emitter = engine.world().create("Embers", &root);
        emitter.transform().set_position(Vec3(x, lamp_post_height, 1.5f));
        // Points the emitter's forward axis straight up. The second vector is z because the usual
        // y would be parallel to forward and leave the roll undefined.
        emitter.transform().set_rotation(engine::look_rotation(Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f)));
        emitter.add_component<engine::ParticleSystem>(embers);
    }
    return root;
}

/// Ghostly green wisps drifting over the graves.
engine::Object& add_wisps(engine::Engine& engine) {
    engine::ParticleSettings wisps;
    wisps.rate = 5.0f;
    wisps.lifetime = Vec2(3.0f, 5.0f);
    wisps.speed = Vec2(0.15f, 0.4f);
    wisps.size = Vec2(0.35f, 0.7f);
    wisps.end_size_factor = 1.8f;
    wisps.start_colour = Vec4(0.45f, 1.0f, 0.6f, 0.35f);
    wisps.end_colour = Vec4(0.3f, 0.7f, 1.0f, 0.0f);
    wisps.cone_angle = 180.0f;
    wisps.radius = 4.0f;
    wisps.seed = 9;
    engine::Object& root = engine.world().create("MainMenuParticle2");
    // Unlike the embers, this effect is a single system on the returned object itself, set among
    // the graves.
    root.transform().set_position(Vec3(0.0f, 1.0f, 4.0f));
    root.add_component<engine::ParticleSystem>(wisps);
    return root;
}

}  // namespace

// The effect objects are created in the world; the menu only receives references to them.
void add_menu_backdrop(engine::Engine& engine, game::MainMenuGame& menu) {
    add_camera(engine);
    add_night_sky(engine);
    add_far_hills(engine, -60.0f, 5, HillFeet::hidden_by_the_grounds);
    add_graves(engine);
    menu.MainMenuParticle1 = add_embers(engine);
    menu.MainMenuParticle2 = add_wisps(engine);
}

}  // namespace content
