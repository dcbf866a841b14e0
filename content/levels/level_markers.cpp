#include "content/levels/level_markers.h"

#include <string>

#include "content/art_kit/prop.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/level/checkpoint.h"
#include "game/level/finish.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Across the riding line, metres: deeper than the 3 m track, so nothing on it slips past a trigger.
constexpr float trigger_depth = 4.0f;
// Tall enough for a bike that takes a checkpoint or the finish in the air.
constexpr float checkpoint_trigger_height = 8.0f;
constexpr float finish_trigger_height = 12.0f;
// Along x: several physics steps of a fast bike (0.02 s at 25 m/s is 0.5 m) fall inside it.
constexpr float trigger_width = 2.0f;
// Posts and banners stand just behind the track's far edge (z = 1.5), in plain sight of the camera.
constexpr float behind_track = 2.0f;

engine::Object& add_trigger(engine::Object& object, float width, float height) {
    auto& volume = object.add_component<engine::BoxCollider>();
    volume.set_size(Vec3(width, height, trigger_depth));
    volume.set_center(Vec3(0.0f, height * 0.5f, 0.0f));
    volume.set_trigger(true);
    return object;
}

constexpr int chequer_squares = 8;
// Texels per square: enough for linear filtering to keep the edges sharp up close, while the
// mipmaps blend the squares to grey far off instead of letting them shimmer.
constexpr int chequer_texels = 8;

/// Black and white squares, filtered and mipmapped: made once, painted when first drawn.
engine::TextureHandle chequer_texture() {
    constexpr int size = chequer_squares * chequer_texels;
    static const engine::TextureHandle texture = std::make_shared<const engine::Texture>(size, size, [] {
        engine::Bitmap bitmap(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint8_t shade = (x / chequer_texels + y / chequer_texels) % 2 == 0 ? 240 : 16;
                bitmap.set_pixel(x, y, engine::Rgba8{shade, shade, shade, 255});
            }
        }
        return bitmap;
    });
    return texture;
}

/// Unlit, so it reads at night without a lamp: squares `square` metres wide on a face `size` metres across.
engine::MaterialHandle chequer_material(const Vec2& size, float square) {
    engine::MaterialHandle material = engine::make_material(Vec4(1.0f), engine::ShaderKind::unlit);
    material->set_texture("_MainTex", chequer_texture());
    material->set_texture_scale("_MainTex", size / (square * static_cast<float>(chequer_squares)));
    return material;
}

/// A thin strip lying on the track across the riding line at local x = 0.
void add_track_stripe(engine::Engine& engine, engine::Object& parent, const char* name, float width,
                      engine::MaterialHandle look) {
    constexpr float depth = 3.0f;
    prop(engine, name, engine::box_mesh(Vec3(width, 0.02f, depth)), std::move(look), Vec3(0.0f, 0.01f, 0.0f), Vec3(0.0f),
         &parent);
}

}  // namespace

engine::Object& build_checkpoint(engine::Engine& engine, const GraveyardKit& kit, float x, int number,
                                 const engine::Template& motorcycle, engine::Object& parent) {
    engine::Object& checkpoint = engine.world().create("Checkpoint " + std::to_string(number), &parent);
    checkpoint.set_tag("Checkpoint");
    checkpoint.transform().set_local_position(Vec3(x, 0.0f, 0.0f));
    add_trigger(checkpoint, trigger_width, checkpoint_trigger_height);
    engine::AudioSourceSettings chime;
    chime.clip = "checkpoint";
    chime.spatial = true;
    checkpoint.add_component<engine::AudioSource>(chime);
    auto& behaviour = checkpoint.add_component<game::Checkpoint>();
    behaviour.motorcycleTemplate = motorcycle;
    behaviour.tagToCheck = "Player";

    // Child 0 and child 1: the looks before and after collection. A ghostly green flame marks a
    // collected point apart from the warm lamps of the scenery.
    const Vec3 post_base(0.0f, 0.0f, behind_track);
    lamp_post(engine, kit, post_base, kit.lantern_dark, &checkpoint).set_name("Unlit");
    const engine::MaterialHandle ghost_flame = glowing_material(Vec4(0.55f, 1.0f, 0.6f, 1.0f), Vec3(0.35f, 1.0f, 0.45f));
    engine::Object& lit = lamp_post(engine, kit, post_base, ghost_flame, &checkpoint);
    lit.set_name("Lit");
    lit.set_active(false);
    return checkpoint;
}

engine::Object& build_finish(engine::Engine& engine, const GraveyardKit& kit, float x, engine::Object& parent) {
    engine::Object& finish = engine.world().create("Finish", &parent);
    finish.set_tag("Finish");
    finish.transform().set_local_position(Vec3(x, 0.0f, 0.0f));
    add_trigger(finish, trigger_width, finish_trigger_height);
    finish.add_component<game::Finish>();

    // Two posts behind the track carry a chequered banner that faces the camera, and the
    // finish line itself lies chequered across the track.
    constexpr float banner_width = 4.4f;
    constexpr float banner_height = 1.0f;
    constexpr float banner_bottom = 3.4f;
    for (const float side : {-0.5f, 0.5f}) {
        lamp_post(engine, kit, Vec3(side * banner_width, 0.0f, behind_track), kit.lantern_lit, &finish)
            .set_name("Gate Post");
    }
    prop(engine, "Banner", engine::quad_mesh(Vec2(banner_width, banner_height)),
         chequer_material(Vec2(banner_width, banner_height), 0.25f),
         Vec3(0.0f, banner_bottom + banner_height * 0.5f, behind_track - 0.1f), Vec3(0.0f), &finish);
    add_track_stripe(engine, finish, "Finish Line", 1.0f, chequer_material(Vec2(1.0f, 3.0f), 0.25f));
    return finish;
}

engine::Object& build_start_point(engine::Engine& engine, const Vec3& spawn, engine::Object& parent) {
    engine::Object& start = engine.world().create("StartPoint", &parent);
    start.set_tag("StartPoint");
    start.transform().set_local_position(spawn);
    add_track_stripe(engine, start, "Start Line", 0.2f,
                     engine::make_material(Vec4(0.85f, 0.85f, 0.8f, 1.0f), engine::ShaderKind::unlit));
    return start;
}

engine::Object& build_lerp(engine::Engine& engine, const ViewpointDef& view, engine::Object& parent) {
    engine::Object& viewpoint = engine.world().create("Lerp", &parent);
    viewpoint.set_tag("Lerp");
    viewpoint.transform().set_local_position(view.position);
    viewpoint.transform().set_local_rotation(engine::look_rotation(view.look_at - view.position));
    return viewpoint;
}

engine::Object& build_level_complete(engine::Engine& engine, const TriggerBoxDef& box, engine::Object& parent) {
    engine::Object& trigger = engine.world().create("Level Complete", &parent);
    trigger.set_tag("Level Complete");
    trigger.transform().set_local_position(Vec3(box.x + box.width * 0.5f, box.y, 0.0f));
    add_trigger(trigger, box.width, box.height);
    return trigger;
}

}  // namespace content
