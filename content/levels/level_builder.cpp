#include "content/levels/level_builder.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/art_kit/painted_textures.h"
#include "content/art_kit/prop.h"
#include "content/art_kit/track_pieces.h"
#include "content/levels/level_markers.h"
#include "content/levels/level_scenery.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

void lay_track(engine::Engine& engine, const LevelDef& level, engine::Object& parent) {
    TrackBuilder track(engine, {track_texture(), stone_texture()}, &parent);
    for (const PieceDef& piece : level.pieces) {
        switch (piece.type) {
            case PieceType::ground: track.ground(piece.x, piece.end()); break;
            case PieceType::ramp_up: track.ramp_up(piece.x, piece.length, piece.height); break;
            case PieceType::ramp_down: track.ramp_down(piece.x, piece.length, piece.height); break;
            case PieceType::block: track.block(piece.x, piece.length, piece.height); break;
            case PieceType::wall: track.wall(piece.x, piece.length, piece.height); break;
        }
    }
}

/// Drawn-only graveyard soil either side of the track, for the props to stand on. Its top sits
/// under the track's, and it is darker, so the track reads as a raised profile.
void add_grounds(engine::Engine& engine, const LevelDef& level, engine::Object& parent) {
    float first = level.start_x, last = level.finish_x;
    for (const PieceDef& piece : level.pieces) {
        first = std::min(first, piece.x);
        last = std::max(last, piece.end());
    }
    // Past both ends, so the soil reaches out of the camera's view there.
    constexpr float overhang = 25.0f;
    const float length = last - first + 2.0f * overhang;
    engine::MaterialHandle soil = engine::make_material(Vec4(0.16f, 0.18f, 0.17f, 1.0f));
    soil->set_texture("_MainTex", dirt_texture());
    const struct {
        const char* name;
        float near_z, far_z;
    } strips[] = {{"Grounds Behind", track_depth * 0.5f, 40.0f}, {"Grounds In Front", -14.0f, -track_depth * 0.5f}};
    for (const auto& strip : strips) {
        const float depth = strip.far_z - strip.near_z;
        engine::MaterialHandle look = std::make_shared<engine::Material>(*soil);
        // One texture tile per three metres.
        look->set_texture_scale("_MainTex", Vec2(length, depth) / 3.0f);
        prop(engine, strip.name, engine::box_mesh(Vec3(length, 1.0f, depth)), std::move(look),
             Vec3(first - overhang + length * 0.5f, grounds_top - 0.5f, (strip.near_z + strip.far_z) * 0.5f), Vec3(0.0f), &parent);
    }
}

}  // namespace

engine::Object& build_level_root(engine::Engine& engine, const LevelDef& level, const LevelBuildSettings& settings) {
    engine::World& world = engine.world();
    // Behaviours wake when the scope closes, and only under an active root: the level scene's
    // switched-off roots keep their checkpoints asleep until it switches one on.
    engine::World::BuildScope scope(world);
    engine::Object& root = world.create(fmt::format("Level_{}", level.index + 1), settings.parent);
    root.set_active(settings.active);

    lay_track(engine, level, world.create("Track", &root));

    const GraveyardKit kit = graveyard_kit();
    engine::Object& checkpoints = world.create("Checkpoints", &root);
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        build_checkpoint(engine, kit, level.checkpoints[i], static_cast<int>(i) + 1, settings.motorcycle_template,
                         checkpoints);
    }
    build_finish(engine, kit, level.finish_x, root);
    build_start_point(engine, level.spawn_point(), root);
    build_lerp(engine, level.lerp, root);
    if (level.level_complete) build_level_complete(engine, *level.level_complete, root);

    engine::Object& scenery = world.create("Scenery", &root);
    for (const SceneryDef& prop_def : level.scenery) build_scenery(engine, kit, prop_def, scenery);
    add_grounds(engine, level, scenery);
    return root;
}

}  // namespace content
