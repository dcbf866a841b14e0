/*
 * Turns a level definition into a tree of objects under one root: track, checkpoints, finish,
 * start, viewpoint, level world, then scenery with the soil. build_level_root runs these steps in
 * order inside one build scope, handing each the root or a group below it as parent. The group
 * names matter, since check_level_root looks them up by name.
 */
#include "content/levels/level_builder.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/art_kit/track_pieces.h"
#include "content/levels/level_markers.h"
#include "content/levels/level_scenery.h"
#include "content/levels/level_world_builder.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace content {

namespace {

using engine::Vec3;

void lay_track(engine::Engine& engine, const LevelDef& level, engine::Object& parent) {
    TrackBuilder track(engine, night_track_looks(), &parent);
    for (const PieceDef& piece : level.pieces) {
        switch (piece.type) {
            // Ground takes its two ends; the other pieces take a start, a length and a height.
            case PieceType::ground: track.ground(piece.x, piece.end()); break;
            case PieceType::ramp_up: track.ramp_up(piece.x, piece.length, piece.height); break;
            case PieceType::ramp_down: track.ramp_down(piece.x, piece.length, piece.height); break;
            case PieceType::block: track.block(piece.x, piece.length, piece.height); break;
            case PieceType::wall: track.wall(piece.x, piece.length, piece.height); break;
        }
    }
}

/// The graveyard soil either side of the track, past both ends so it reaches out of the camera's view.
void add_grounds(engine::Engine& engine, const LevelDef& level, engine::Object& parent) {
    // Beginning with the start and finish gives even a level with no pieces its soil. With these
    // at 0 and 200 and a piece ending at 210, the soil runs from -25 to 235.
    float first = level.start_x, last = level.finish_x;
    for (const PieceDef& piece : level.pieces) {
        first = std::min(first, piece.x);
        last = std::max(last, piece.end());
    }
    constexpr float overhang = 25.0f;
    TrackBuilder(engine, night_track_looks(), &parent).grounds(first - overhang, last + overhang);
}

}  // namespace

engine::Object& build_level_root(engine::Engine& engine, const LevelDef& level, const LevelBuildSettings& settings) {
    engine::World& world = engine.world();
    // Behaviours wake when the scope closes, and only under an active root: the level scene's
    // switched-off roots keep their checkpoints asleep until it switches one on.
    engine::World::BuildScope scope(world);
    engine::Object& root = world.create(fmt::format("Level_{}", level.index + 1), settings.parent);
    // Set before anything is built below, so the children are made under a root already in its
    // asked-for state.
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

    build_level_world(engine, level, root);

    engine::Object& scenery = world.create("Scenery", &root);
    for (const SceneryDef& prop_def : level.scenery) build_scenery(engine, kit, prop_def, scenery);
    // The soil goes under Scenery too, whose children check_drawn_only wants without colliders.
    add_grounds(engine, level, scenery);
    return root;
}

}  // namespace content
