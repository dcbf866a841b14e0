/*
 * Gives each enum value of the level world its text name. The reader hands these functions to its
 * name lookup along with the matching lists of values, so a changed string changes what level
 * files must say.
 */
#include "content/levels/level_world_def.h"

namespace content {

std::string_view obstacle_model_name(ObstacleModel model) {
    switch (model) {
        case ObstacleModel::platform: return "platform";
        case ObstacleModel::log: return "log";
        case ObstacleModel::blade: return "blade";
    }
    // Only a value outside the enum gets here, as in the functions below.
    return "?";
}

// "none" has a name but is absent from all_obstacle_motions; a level file gets a still obstacle by
// leaving the motion out.
std::string_view obstacle_motion_name(ObstacleMotion motion) {
    switch (motion) {
        case ObstacleMotion::none: return "none";
        case ObstacleMotion::move_x: return "move_x";
        case ObstacleMotion::move_y: return "move_y";
        case ObstacleMotion::move_z: return "move_z";
        case ObstacleMotion::spin_x: return "spin_x";
        case ObstacleMotion::spin_y: return "spin_y";
        case ObstacleMotion::swing_z: return "swing_z";
    }
    return "?";
}

// Doubles as the object's tag in build_hazard, so these spellings matter to play as well as to
// files.
std::string_view hazard_tag_name(HazardTag tag) {
    switch (tag) {
        case HazardTag::spike: return "Spike";
        case HazardTag::dead_collider: return "DeadCollider";
    }
    return "?";
}

std::string_view trap_kind_name(TrapKind kind) {
    switch (kind) {
        case TrapKind::axe: return "axe";
        case TrapKind::arrow: return "arrow";
    }
    return "?";
}

std::string_view prop_kind_name(PropKind kind) {
    switch (kind) {
        case PropKind::blinking_skull: return "blinking_skull";
        case PropKind::kunai: return "kunai";
        case PropKind::moon: return "moon";
        case PropKind::mist: return "mist";
    }
    return "?";
}

std::string_view marker_kind_name(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::nitro: return "nitro";
        case MarkerKind::detection: return "detection";
        case MarkerKind::end_level: return "end_level";
        case MarkerKind::check_level_fifteen: return "check_level_fifteen";
    }
    return "?";
}

}  // namespace content
