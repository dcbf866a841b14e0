#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "content/levels/level_world_def.h"
#include "engine/core/math.h"

namespace content {

// A level as its data file describes it. The riding line is z = 0, x runs
// forwards and the ground's top is y = 0; every distance is in metres.

enum class PieceType { ground, ramp_up, ramp_down, block, wall };
inline constexpr PieceType all_piece_types[] = {PieceType::ground, PieceType::ramp_up, PieceType::ramp_down,
                                                PieceType::block, PieceType::wall};

/// One riding surface, laid by content::TrackBuilder.
struct PieceDef {
    PieceType type = PieceType::ground;
    /// The piece's left end.
    float x = 0.0f;
    /// Along x; a wall's thickness.
    float length = 0.0f;
    /// Top above the ground; 0 for ground, which has no height.
    float height = 0.0f;

    float end() const { return x + length; }
};

enum class SceneryKind { gravestone, cross, dead_tree, lamp_post, skull, fence };
inline constexpr SceneryKind all_scenery_kinds[] = {SceneryKind::gravestone, SceneryKind::cross,
                                                    SceneryKind::dead_tree,  SceneryKind::lamp_post,
                                                    SceneryKind::skull,      SceneryKind::fence};

/// A drawn-only prop off the riding line: behind it (z > 0) or in front, low
/// enough that the follow camera sees the track over it.
struct SceneryDef {
    SceneryKind kind = SceneryKind::gravestone;
    float x = 0.0f;
    float z = 0.0f;
    /// Tilt about the depth axis, degrees; positive leans towards −x.
    float lean = 0.0f;
    /// Size relative to the kind's own.
    float scale = 1.0f;
};

/// Where the finish parks the level camera: its position and the point it looks at.
struct ViewpointDef {
    engine::Vec3 position{0.0f};
    engine::Vec3 look_at{0.0f, 0.0f, 1.0f};
};

/// An upright trigger box on the riding line, from its left end and its bottom.
struct TriggerBoxDef {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

struct LevelDef {
    /// Level index, 0 to 19; the loader takes it from the file's number.
    int index = 0;
    /// Seconds on the level timer at the start.
    float time = 180.0f;
    /// Where the bike stands at the start, on the ground.
    float start_x = 0.0f;
    std::vector<PieceDef> pieces;
    /// Checkpoint positions in riding order; the first one is at the start.
    std::vector<float> checkpoints;
    float finish_x = 0.0f;
    /// The finish shot: frames the gate and the fireworks above it.
    ViewpointDef lerp;
    /// A trigger that completes the level when the rider touches it; few levels have one.
    std::optional<TriggerBoxDef> level_complete;
    std::vector<SceneryDef> scenery;
    std::vector<ObstacleDef> obstacles;
    std::vector<HazardDef> hazards;
    std::vector<MineDef> mines;
    std::vector<TrapDef> traps;
    std::vector<PropDef> props;
    std::vector<MarkerDef> markers;
    std::optional<CutSceneDef> cut_scene;

    /// The bike's spawn point: the start, on the ground of the riding line.
    engine::Vec3 spawn_point() const { return {start_x, 0.0f, 0.0f}; }
};

/// The names the data files use.
std::string_view piece_type_name(PieceType type);
std::string_view scenery_kind_name(SceneryKind kind);

}  // namespace content
