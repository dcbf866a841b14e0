/*
 * Maps piece types and scenery kinds to the words level files use. The loader finds a type by
 * comparing a file's text with these strings, so a changed word makes files that use the old one
 * fail to load.
 */
#include "content/levels/level_def.h"

namespace content {

std::string_view piece_type_name(PieceType type) {
    switch (type) {
        case PieceType::ground: return "ground";
        case PieceType::ramp_up: return "ramp_up";
        case PieceType::ramp_down: return "ramp_down";
        case PieceType::block: return "block";
        case PieceType::wall: return "wall";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::string_view scenery_kind_name(SceneryKind kind) {
    switch (kind) {
        case SceneryKind::gravestone: return "gravestone";
        case SceneryKind::cross: return "cross";
        case SceneryKind::dead_tree: return "dead_tree";
        case SceneryKind::lamp_post: return "lamp_post";
        case SceneryKind::skull: return "skull";
        case SceneryKind::fence: return "fence";
    }
    return "?";
}

}  // namespace content
