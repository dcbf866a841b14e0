/*
 * Reads the world part of a level file into a LevelDef and reports bad values by the path of their
 * field. Each list goes through one generic loop, which hands its items to a reader that checks
 * the allowed keys, fills in defaults and applies limits. The layout check is a separate step over
 * the finished def: it needs the start, checkpoints and finish as well as the lists read here, so
 * it must run after all of them are filled.
 */
#include "content/levels/level_world_reader.h"

#include <algorithm>

#include "content/levels/level_layout.h"

namespace content {

namespace {

using namespace level_fields;

// Limits past which a value is a typing mistake rather than a design.
constexpr double highest_piece = 20.0;
constexpr double largest_obstacle = 30.0;
constexpr double longest_hazard = 100.0;
// For straight moves, in metres; turning obstacles have a limit of 360 degrees instead.
constexpr double farthest_travel = 50.0;
// Degrees per second, while the next limit is in metres per second.
constexpr double fastest_turn = 720.0;
constexpr double fastest_move = 20.0;

// A missing key leaves the list as it was. Items are appended in file order, so an index in the
// def matches the index in the file; reaches relies on this to name the right item.
template <class Item>
void read_list(const Fields& root, std::string_view key, std::vector<Item>& out, Item (*read)(const json&, std::string)) {
    if (!root.has(key)) return;
    const json& list = root.list(key);
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(read(list[i], item_path(key, i)));
}

// The motion is read before max and speed because it decides their units and limits. A max of 90
// fits a swing_z in degrees, but is beyond the 50 m allowed for a move_x.
ObstacleDef read_obstacle(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    fields.allow_only({"model", "x", "y", "size", "motion", "max", "speed", "reverse", "space"});
    ObstacleDef obstacle;
    obstacle.model = name_to_enum(fields.text("model"), all_obstacle_models, obstacle_model_name, fields.path("model"),
                                  "obstacle model");
    obstacle.x = fields.coordinate("x");
    obstacle.y = fields.number_or("y", 0.0f, -highest_piece, highest_piece);
    obstacle.size = fields.positive("size", largest_obstacle);
    if (fields.has("motion")) {
        obstacle.motion = name_to_enum(fields.text("motion"), all_obstacle_motions, obstacle_motion_name,
                                       fields.path("motion"), "motion");
    }
    const bool turns = obstacle.motion == ObstacleMotion::spin_x || obstacle.motion == ObstacleMotion::spin_y ||
                       obstacle.motion == ObstacleMotion::swing_z;
    obstacle.max = fields.number_or("max", 0.0f, 0.0, turns ? 360.0 : farthest_travel);
    obstacle.speed = fields.number_or("speed", 0.0f, 0.0, turns ? fastest_turn : fastest_move);
    // Zero is let through by the range above so that a still obstacle may leave its speed out;
    // only a moving one is held to more.
    if (obstacle.motion != ObstacleMotion::none && obstacle.speed <= 0.0f) {
        refuse(fields.path("speed"), "a moving obstacle needs a speed above 0");
    }
    obstacle.reverse = fields.flag_or("reverse", false);
    // Without the key the obstacle keeps its default, its own axes.
    if (fields.has("space")) {
        const std::string space = fields.text("space");
        if (space != "self" && space != "world") {
            refuse(fields.path("space"), fmt::format("unknown space \"{}\" (known: self, world)", space));
        }
        obstacle.world_space = space == "world";
    }
    return obstacle;
}

// The tag comes first, since both the default height and the trigger rule depend on it.
HazardDef read_hazard(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    fields.allow_only({"tag", "x", "length", "y", "height", "trigger"});
    HazardDef hazard;
    hazard.tag = name_to_enum(fields.text("tag"), all_hazard_tags, hazard_tag_name, fields.path("tag"), "hazard tag");
    hazard.x = fields.coordinate("x");
    hazard.length = fields.positive("length", longest_hazard);
    hazard.y = fields.number_or("y", 0.0f, -highest_piece, highest_piece);
    // With no height given, spikes are 0.6 m high and a dead zone 1 m.
    hazard.height = fields.has("height") ? fields.positive("height", highest_piece)
                                         : (hazard.tag == HazardTag::spike ? 0.6f : 1.0f);
    hazard.trigger = fields.flag_or("trigger", false);
    // Only a solid spike is lethal: a spike trigger would be a trap that never springs.
    if (hazard.trigger && hazard.tag == HazardTag::spike) refuse(fields.path("trigger"), "a Spike kills only when solid");
    return hazard;
}

MineDef read_mine(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    fields.allow_only({"x"});
    return {fields.coordinate("x")};
}

// The kind picks the units, limits and defaults of the other two values: an axe swings to 60
// degrees at 60 degrees per second, an arrow rises 2.5 m at 3 m per second.
TrapDef read_trap(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    fields.allow_only({"kind", "x", "max", "speed"});
    TrapDef trap;
    trap.kind = name_to_enum(fields.text("kind"), all_trap_kinds, trap_kind_name, fields.path("kind"), "trap kind");
    trap.x = fields.coordinate("x");
    if (trap.kind == TrapKind::axe) {
        // Past 170 degrees the blade would swing up into its own gallows.
        trap.max = fields.number_or("max", 60.0f, 10.0, 170.0);
        trap.speed = fields.number_or("speed", 60.0f, 1.0, fastest_turn);
    } else {
        // The arrow's shaft is 1.6 m; above 6 m it leaves the camera's view.
        trap.max = fields.number_or("max", 2.5f, 0.5, 6.0);
        trap.speed = fields.number_or("speed", 3.0f, 0.5, fastest_move);
    }
    return trap;
}

PropDef read_prop(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    fields.allow_only({"kind", "x", "y", "z", "speed"});
    PropDef prop;
    prop.kind = name_to_enum(fields.text("kind"), all_prop_kinds, prop_kind_name, fields.path("kind"), "prop kind");
    prop.x = fields.coordinate("x");
    prop.y = fields.number_or("y", 0.0f, -farthest, farthest);
    prop.z = fields.coordinate("z");
    // Negative speeds are accepted and reverse the direction. The default is 0.05 for mist and 90
    // for every other kind, including those that make no use of it.
    prop.speed = fields.number_or("speed", prop.kind == PropKind::mist ? 0.05f : 90.0f, -fastest_turn, fastest_turn);
    // Props with a behaviour stand behind the line, where nothing they do can hide a hazard.
    if (prop.z < nearest_prop_behind) {
        refuse(fields.path("z"), fmt::format("a {} must stand behind the riding line (z {} or more)",
                                             prop_kind_name(prop.kind), nearest_prop_behind));
    }
    return prop;
}

MarkerDef read_marker(const json& item, std::string path) {
    const Fields fields(item, std::move(path));
    fields.allow_only({"kind", "x"});
    MarkerDef marker;
    marker.kind = name_to_enum(fields.text("kind"), all_marker_kinds, marker_kind_name, fields.path("kind"), "marker kind");
    marker.x = fields.coordinate("x");
    return marker;
}

/// A lethal or moving thing's reach along x, and the field that names it.
struct Reach {
    std::string field;
    float from, to;
};

// Lists the stretch of x that each obstacle, hazard, mine and trap can occupy. Props and markers
// are left out, so the layout check does not limit them.
std::vector<Reach> reaches(const LevelDef& level) {
    std::vector<Reach> out;
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleDef& o = level.obstacles[i];
        // Only a move along x widens the reach. A platform of size 4 at x 50 with max 6 covers 42
        // to 58; moving along y or z it covers 48 to 52.
        const float travel = o.motion == ObstacleMotion::move_x ? o.max : 0.0f;
        out.push_back({item_path("obstacles", i), o.x - o.size * 0.5f - travel, o.x + o.size * 0.5f + travel});
    }
    for (std::size_t i = 0; i < level.hazards.size(); ++i) {
        out.push_back({item_path("hazards", i), level.hazards[i].x, level.hazards[i].x + level.hazards[i].length});
    }
    for (std::size_t i = 0; i < level.mines.size(); ++i) {
        // Slightly wider than the mine's trigger, which extends 0.4 m each way.
        out.push_back({item_path("mines", i), level.mines[i].x - 0.5f, level.mines[i].x + 0.5f});
    }
    // The axe's blade swings 3 m out either side of its gallows.
    for (std::size_t i = 0; i < level.traps.size(); ++i) {
        const float half = level.traps[i].kind == TrapKind::axe ? 3.0f : 0.3f;
        out.push_back({item_path("traps", i), level.traps[i].x - half, level.traps[i].x + half});
    }
    return out;
}

}  // namespace

// Adds to the level's lists without comparing items with each other or with the track;
// check_world_layout does that part.
void read_level_world(const Fields& root, LevelDef& level) {
    read_list(root, "obstacles", level.obstacles, read_obstacle);
    read_list(root, "hazards", level.hazards, read_hazard);
    read_list(root, "mines", level.mines, read_mine);
    read_list(root, "traps", level.traps, read_trap);
    read_list(root, "props", level.props, read_prop);
    read_list(root, "markers", level.markers, read_marker);
    if (root.has("cut_scene")) {
        const Fields cut(root.required("cut_scene"), "cut_scene");
        cut.allow_only({"x"});
        level.cut_scene = CutSceneDef{cut.coordinate("x")};
    }
}

// Compares every reach with the stretches that must stay clear around the start, each checkpoint
// and the finish. The message names the item and gives both ranges.
void check_world_layout(const LevelDef& level) {
    struct Room {
        std::string name;
        float from, to;
    };
    std::vector<Room> rooms;
    rooms.push_back({"the start", level.start_x - hazard_clearance, level.start_x + hazard_clearance});
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        const float x = level.checkpoints[i];
        rooms.push_back({item_path("checkpoints", i), x - hazard_clearance, x + hazard_clearance});
    }
    // Lopsided on purpose-made distances: one constant before the line, another for the run-out
    // after it.
    rooms.push_back({"the finish", level.finish_x - standing_room, level.finish_x + finish_run_out});
    for (const Reach& reach : reaches(level)) {
        for (const Room& room : rooms) {
            // Ranges that merely touch are accepted. Against a room from 95 to 105, a reach of 105
            // to 109 passes and one of 104 to 108 is refused.
            if (reach.from < room.to && reach.to > room.from) {
                refuse(reach.field, fmt::format("reaches from x {:g} to {:g}, into the clear room of {} (x {:g} to {:g})",
                                                reach.from, reach.to, room.name, room.from, room.to));
            }
        }
    }
    if (level.cut_scene) {
        // The bike crosses the finish at speed and coasts; its chassis passes this stretch every time.
        const float first = level.finish_x + 2.0f, last = level.finish_x + 10.0f;
        // Both ends are allowed: with the finish at 200, the cue may lie from 202 to 210.
        if (level.cut_scene->x < first || level.cut_scene->x > last) {
            refuse("cut_scene.x", fmt::format("must lie from x {:g} to {:g}, just past the finish", first, last));
        }
    }
}

}  // namespace content
