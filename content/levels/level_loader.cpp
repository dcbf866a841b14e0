/*
 * Turns a level file's JSON text into a LevelDef, or into one message naming the field at fault.
 * parse_level parses the text and hands the root to read_level, which fills the level through one
 * small reader per kind of item and then runs the checks that compare fields with each other. A
 * reader reports a fault by throwing a Refusal, so the first fault ends the reading and
 * parse_level turns it into the error. load_level finds the built-in text for an index and sets
 * that index on the result.
 */
#include "content/levels/level_loader.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/levels/level_fields.h"
#include "content/levels/level_files.h"
#include "content/levels/level_layout.h"
#include "content/levels/level_scenery.h"
#include "content/levels/level_world_reader.h"
#include "game/levels.h"
#include "platform/outside_json.h"

namespace content {

namespace {

using namespace level_fields;
using nlohmann::json;

// A prop tilted further than this would be lying on the ground.
constexpr double steepest_lean = 45.0;
constexpr double smallest_scale = 0.25;
constexpr double largest_scale = 4.0;

// The type is read first because it decides which other fields are allowed: a ground piece that
// gives a height is refused for an unknown field, and its height stays 0.
PieceDef read_piece(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    PieceDef piece;
    piece.type = name_to_enum(fields.text("type"), all_piece_types, piece_type_name, fields.path("type"), "piece type");
    if (piece.type == PieceType::ground) {
        fields.allow_only({"type", "x", "length"});
    } else {
        fields.allow_only({"type", "x", "length", "height"});
        // Nothing on a bike's line stands taller than a house.
        constexpr double tallest_piece = 20.0;
        piece.height = fields.positive("height", tallest_piece);
    }
    piece.x = fields.coordinate("x");
    piece.length = fields.positive("length");
    return piece;
}

SceneryDef read_scenery(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    fields.allow_only({"kind", "x", "z", "lean", "scale"});
    SceneryDef prop;
    prop.kind = name_to_enum(fields.text("kind"), all_scenery_kinds, scenery_kind_name, fields.path("kind"), "scenery kind");
    prop.x = fields.coordinate("x");
    prop.z = fields.coordinate("z");
    prop.lean = fields.number_or("lean", 0.0f, -steepest_lean, steepest_lean);
    prop.scale = fields.number_or("scale", 1.0f, smallest_scale, largest_scale);

    // Behind the riding line anything goes; in front, only what the follow camera sees the track over.
    if (prop.z >= 0.0f) {
        // From z 0 up to 2 the prop would stand on or right beside the track.
        if (prop.z < nearest_prop_behind) {
            const std::string behind = fmt::format("must keep clear of the riding line: z {} or more behind it", nearest_prop_behind);
            // The z nearest the line at which a prop this tall still passes in front: 2 m gives
            // -1.5 - 2 * 8.5 / 5 = -4.9.
            const float deepest = front_depth_for_height(scenery_height(prop.kind) * prop.scale);
            // A prop too tall to stand in front at all is only offered the place behind.
            refuse(fields.path("z"), deepest < farthest_prop_in_front
                                         ? behind
                                         : fmt::format("{}, or in front at z {:g} or less", behind, deepest));
        }
        return prop;
    }
    const float height = scenery_height(prop.kind) * prop.scale;
    const float deepest = front_depth_for_height(height);
    // In front, the prop has a window between the camera's limit and its own sight line: a 2 m
    // prop may stand from z -8 to -4.9.
    if (prop.z > deepest || prop.z < farthest_prop_in_front) {
        // Above about 3.8 m the window is empty: 4 m gives -8.3, already past -8. The message then
        // offers only the place behind, not a range that runs backwards.
        if (deepest < farthest_prop_in_front) {
            refuse(fields.path("z"), fmt::format("a {:g} m {} in front of the riding line hides the track from the camera; "
                                                 "put it behind (z {} or more)",
                                                 height, scenery_kind_name(prop.kind), nearest_prop_behind));
        }
        refuse(fields.path("z"), fmt::format("a {:g} m {} in front of the riding line must stand from z {} to {:g}, where the "
                                             "camera sees the track over it",
                                             height, scenery_kind_name(prop.kind), farthest_prop_in_front, deepest));
    }
    return prop;
}

ViewpointDef read_viewpoint(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    fields.allow_only({"position", "look_at"});
    ViewpointDef view{fields.point("position"), fields.point("look_at")};
    // build_lerp takes the camera's direction from look_at minus position, and equal points would
    // leave it none.
    if (view.position == view.look_at) refuse(fields.path("look_at"), "must differ from the position");
    return view;
}

TriggerBoxDef read_trigger_box(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    fields.allow_only({"x", "y", "width", "height"});
    return {fields.coordinate("x"), fields.coordinate("y"), fields.positive("width"), fields.positive("height")};
}

// Returns quietly when the stretch is flat; otherwise the refusal names the caller's field and
// adds what flat_ground_problem found.
void require_flat(const LevelDef& level, const std::string& field, float x0, float x1) {
    if (const auto problem = flat_ground_problem(level.pieces, x0, x1)) {
        refuse(field, fmt::format("must stand on flat ground from x {} to {}: {}", x0, x1, *problem));
    }
}

/// The rules between fields: where the bike starts, the checkpoints' order and footing, the finish after them.
void check_layout(const LevelDef& level) {
    // Checked first, so a level without pieces gets this message and not one about missing ground
    // at the start.
    if (level.pieces.empty()) refuse("pieces", "must list at least one piece");
    require_flat(level, "start", level.start_x - standing_room, level.start_x + standing_room);

    // Must come before the calls to front() and back() below, which need a non-empty list.
    if (level.checkpoints.empty()) refuse("checkpoints", "must list the start's checkpoint at least");
    // The bike stands inside the first checkpoint's trigger when it spawns.
    constexpr float start_tolerance = 0.5f;
    // A checkpoint's trigger reaches 1 m either side of its x, so half a metre of slack keeps the
    // spawn point inside it.
    if (std::abs(level.checkpoints.front() - level.start_x) > start_tolerance) {
        refuse(item_path("checkpoints", 0), fmt::format("must be at the start (x {})", level.start_x));
    }
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        const float x = level.checkpoints[i];
        // Two checkpoints at the same x are refused too.
        if (i > 0 && x <= level.checkpoints[i - 1]) {
            refuse(item_path("checkpoints", i),
                   fmt::format("must lie after {} (x {})", item_path("checkpoints", i - 1), level.checkpoints[i - 1]));
        }
        require_flat(level, item_path("checkpoints", i), x - standing_room, x + standing_room);
    }

    // Not covered by the next test, since the first checkpoint may lie slightly before the start:
    // with start 10, checkpoint 9.5 and finish 9.8, only this one refuses.
    if (level.finish_x <= level.start_x) refuse("finish", fmt::format("must lie after the start (x {})", level.start_x));
    if (level.finish_x <= level.checkpoints.back()) {
        refuse("finish", fmt::format("must lie after the last checkpoint (x {})", level.checkpoints.back()));
    }
    // A finish at x 100 needs flat ground from 98 to 130.
    require_flat(level, "finish", level.finish_x - standing_room, level.finish_x + finish_run_out);
}

LevelDef read_level(const json& root) {
    // The empty path makes top-level fields appear by their bare name, such as "time".
    const Fields fields(root, "");
    fields.allow_only({"time", "start", "finish", "checkpoints", "lerp", "pieces", "scenery", "level_complete",
                       "obstacles", "hazards", "mines", "traps", "props", "markers", "cut_scene"});
    LevelDef level;
    level.time = fields.positive("time", longest_time);
    level.start_x = fields.coordinate("start");
    level.finish_x = fields.coordinate("finish");
    const json& checkpoints = fields.list("checkpoints");
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        // Checkpoints are bare numbers, not objects, so they go straight to number_at with the
        // path built here.
        level.checkpoints.push_back(Fields::number_at(checkpoints[i], item_path("checkpoints", i), -farthest, farthest));
    }
    level.lerp = read_viewpoint(fields.required("lerp"), "lerp");
    const json& pieces = fields.list("pieces");
    for (std::size_t i = 0; i < pieces.size(); ++i) level.pieces.push_back(read_piece(pieces[i], item_path("pieces", i)));
    if (fields.has("scenery")) {
        const json& scenery = fields.list("scenery");
        for (std::size_t i = 0; i < scenery.size(); ++i) {
            level.scenery.push_back(read_scenery(scenery[i], item_path("scenery", i)));
        }
    }
    if (fields.has("level_complete")) level.level_complete = read_trigger_box(fields.required("level_complete"), "level_complete");
    read_level_world(fields, level);
    // Runs once everything is read, because it compares fields with each other. check_world_layout
    // after it can rely on at least one piece and on checkpoints in rising order.
    check_layout(level);
    check_world_layout(level);
    return level;
}

}  // namespace

LevelLoad parse_level(std::string_view json_text, std::string_view file_name) {
    LevelLoad result;
    std::variant<json, platform::JsonProblem> parsed = platform::parse_outside_json(json_text);
    if (const auto* problem = std::get_if<platform::JsonProblem>(&parsed)) {
        result.error = problem->field.empty()
                           ? fmt::format("{}: not valid JSON: {}", file_name, problem->problem)
                           : fmt::format("{}: {}: not valid JSON: {}", file_name, problem->field, problem->problem);
        return result;
    }
    try {
        // Assigned only when read_level returns, so a refused level leaves the result empty, never
        // half filled.
        result.level = read_level(std::get<json>(parsed));
    } catch (const Refusal& refusal) {
        // The field is empty when the root itself is not an object; the message then goes straight
        // from file name to problem.
        result.error = refusal.field.empty() ? fmt::format("{}: {}", file_name, refusal.problem)
                                             : fmt::format("{}: {}: {}", file_name, refusal.field, refusal.problem);
    }
    return result;
}

void set_level_index(LevelDef& level, int index) {
    level.index = index;
    // Replaces the file's time only after parsing, so a marathon level's file must still give a
    // valid one.
    if (game::levels::is_marathon(index)) level.time = game::levels::marathon_seconds;
}

LevelLoad load_level(int index) {
    for (const LevelFile& file : level_files()) {
        if (file.index != index) continue;
        LevelLoad load = parse_level(file.text, file.name);
        // A refused file has no level to number; its error is returned as it is.
        if (load.level) set_level_index(*load.level, index);
        return load;
    }
    return LevelLoad{std::nullopt, fmt::format("no level file for level index {}", index)};
}

}  // namespace content
