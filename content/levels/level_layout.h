#pragma once

#include <optional>
#include <span>
#include <string>

#include "content/levels/level_def.h"

namespace content {

// The shape rules a level must keep to be ridden and seen, in metres.

/// Either side of a checkpoint and of the start: a bike put there stands on flat ground.
inline constexpr float standing_room = 2.0f;
/// Flat ground past the finish, where the bike stops with every part of it dragging.
inline constexpr float finish_run_out = 30.0f;
/// Either side of the start and of each checkpoint nothing lethal or moving stands,
/// so a bike put down there never lands on a hazard.
inline constexpr float hazard_clearance = 6.0f;
/// Props keep this far behind the riding line (the track is 3 m deep, centred on z = 0).
inline constexpr float nearest_prop_behind = 2.0f;
/// Props in front keep this far from the follow camera, which rides 10 m in front of the line.
inline constexpr float farthest_prop_in_front = -8.0f;

/// Why the ground from x0 to x1 is not flat ground at y = 0 (a gap in the
/// ground pieces, or a ramp, block or wall standing on it), or nothing when it is.
std::optional<std::string> flat_ground_problem(std::span<const PieceDef> pieces, float x0, float x1);

/// The largest z in front of the riding line (z < 0) at which a prop this tall
/// stays below the follow camera's sight line to the near edge of the track.
float front_depth_for_height(float height);

}  // namespace content
