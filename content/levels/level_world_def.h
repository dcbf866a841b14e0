#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace content {

// The level world's pieces as a level file describes them: what moves, what
// kills, and the props that blink, spin or scroll. Metres, seconds, degrees.

enum class ObstacleModel { platform, log, blade };
inline constexpr ObstacleModel all_obstacle_models[] = {ObstacleModel::platform, ObstacleModel::log, ObstacleModel::blade};

enum class ObstacleMotion { none, move_x, move_y, move_z, spin_x, spin_y, swing_z };
inline constexpr ObstacleMotion all_obstacle_motions[] = {ObstacleMotion::move_x, ObstacleMotion::move_y,
                                                          ObstacleMotion::move_z, ObstacleMotion::spin_x,
                                                          ObstacleMotion::spin_y, ObstacleMotion::swing_z};

/// Something driven by game::ObstacleController on the riding line. A platform
/// is ground the bike rides on (a kinematic body); logs and blades are lethal ("Spike").
struct ObstacleDef {
    ObstacleModel model = ObstacleModel::platform;
    /// Centre along the ride and height of the centre above the ground.
    float x = 0.0f;
    float y = 0.0f;
    /// A platform's length along x, a log's length across the track, a blade's diameter.
    float size = 4.0f;
    ObstacleMotion motion = ObstacleMotion::none;
    /// Travel from the centre for moves; upper swing limit for a swing.
    float max = 0.0f;
    /// Metres or degrees per second.
    float speed = 0.0f;
    /// Start in the − direction.
    bool reverse = false;
    /// Moves read in world axes rather than the object's own.
    bool world_space = false;
};

enum class HazardTag { spike, dead_collider };
inline constexpr HazardTag all_hazard_tags[] = {HazardTag::spike, HazardTag::dead_collider};

/// A lethal stretch by its tag: a solid row of spikes on the ground ("Spike"),
/// or a dead zone ("DeadCollider") as a solid or a trigger box, usually in a pit.
struct HazardDef {
    HazardTag tag = HazardTag::spike;
    float x = 0.0f;
    float length = 1.0f;
    /// Bottom of the box; spikes stand on the ground.
    float y = 0.0f;
    float height = 0.6f;
    bool trigger = false;
};

/// A mine on the ground ("DestroyAbleMines"): goes off when a bike part rides into it, back 3 s later.
struct MineDef {
    float x = 0.0f;
};

enum class TrapKind { axe, arrow };
inline constexpr TrapKind all_trap_kinds[] = {TrapKind::axe, TrapKind::arrow};

/// A trap that moves and sounds every 2.5 s: an axe swinging from a gallows over
/// the line, or an arrow shooting up out of the ground and back. Both kill ("Spike").
struct TrapDef {
    TrapKind kind = TrapKind::axe;
    float x = 0.0f;
    /// Axe: the swing's upper limit in degrees; arrow: how high it rises, metres.
    float max = 60.0f;
    /// Degrees per second for the axe, metres per second for the arrow.
    float speed = 60.0f;
};

enum class PropKind { blinking_skull, kunai, moon, mist };
inline constexpr PropKind all_prop_kinds[] = {PropKind::blinking_skull, PropKind::kunai, PropKind::moon, PropKind::mist};

/// Scenery with a behaviour: a skull whose eyes blink, a spinning kunai, the
/// moon, a band of mist that scrolls. Never on the riding line.
struct PropDef {
    PropKind kind = PropKind::blinking_skull;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    /// Kunai: degrees per second about y; mist: texture widths per second.
    float speed = 0.0f;
};

enum class MarkerKind { nitro, detection, end_level, check_level_fifteen };
inline constexpr MarkerKind all_marker_kinds[] = {MarkerKind::nitro, MarkerKind::detection, MarkerKind::end_level,
                                                  MarkerKind::check_level_fifteen};

/// An inert marker; it does nothing in play.
struct MarkerDef {
    MarkerKind kind = MarkerKind::end_level;
    float x = 0.0f;
};

/// A finishing cut scene: the chassis riding into its cue, past the finish,
/// shows the display bike on its plinth through one of four cameras, and the level completes 4 s later.
struct CutSceneDef {
    float x = 0.0f;
};

std::string_view obstacle_model_name(ObstacleModel model);
std::string_view obstacle_motion_name(ObstacleMotion motion);
std::string_view hazard_tag_name(HazardTag tag);
std::string_view trap_kind_name(TrapKind kind);
std::string_view prop_kind_name(PropKind kind);
std::string_view marker_kind_name(MarkerKind kind);

}  // namespace content
