/*
 * Builds a level's static props and sets their ground height, scale and lean. The height table
 * covers the same kinds at scale 1, so a prop's real height is that figure times its def's scale.
 */
#include "content/levels/level_scenery.h"

#include <cmath>

#include "content/art_kit/track_pieces.h"
#include "engine/core/engine.h"

namespace content {

float scenery_height(SceneryKind kind) {
    switch (kind) {
        case SceneryKind::gravestone: return gravestone_height;
        case SceneryKind::cross: return cross_height;
        case SceneryKind::dead_tree: return dead_tree_height;
        case SceneryKind::lamp_post: return lamp_post_height;
        case SceneryKind::skull: return skull_height;
        case SceneryKind::fence: return fence_height;
    }
    // Reached only by a value that matches no case.
    return 0.0f;
}

engine::Object& build_scenery(engine::Engine& engine, const GraveyardKit& kit, const SceneryDef& def,
                              engine::Object& parent) {
    // Beside the track, props stand on the lower graveyard soil.
    const bool on_track = std::abs(def.z) < track_depth * 0.5f;
    // The top of the track is y 0. A prop whose z is exactly half the track depth already counts
    // as beside it.
    const engine::Vec3 base(def.x, on_track ? 0.0f : grounds_top, def.z);
    engine::Object* built = nullptr;
    switch (def.kind) {
        case SceneryKind::gravestone: built = &gravestone(engine, kit, base, def.lean, &parent); break;
        case SceneryKind::cross: built = &stone_cross(engine, kit, base, def.lean, &parent); break;
        case SceneryKind::dead_tree: built = &dead_tree(engine, kit, base, def.lean, &parent); break;
        // A lamp post takes the lit lantern look in place of a lean, so def.lean has no effect on
        // it.
        case SceneryKind::lamp_post: built = &lamp_post(engine, kit, base, kit.lantern_lit, &parent); break;
        case SceneryKind::skull: built = &skull(engine, kit, base, def.lean, &parent); break;
        case SceneryKind::fence: built = &fence(engine, kit, base, def.lean, &parent); break;
    }
    // built is set only by a matching case, so a new kind needs one above.
    built->transform().set_local_scale(engine::Vec3(def.scale));
    return *built;
}

}  // namespace content
