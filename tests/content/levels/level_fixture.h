#pragma once

#include <string_view>

namespace content::testing {

/// A small level that uses every field of the format once: each piece type,
/// two checkpoints, scenery with and without its optional fields, and a
/// "Level Complete" trigger.
inline constexpr std::string_view fixture_file_name = "fixture.json";
inline constexpr std::string_view fixture_level = R"({
  "time": 120,
  "start": 0,
  "checkpoints": [0, 40],
  "finish": 80,
  "lerp": {"position": [90, 5, -14], "look_at": [80, 4, 3]},
  "pieces": [
    {"type": "ground", "x": -20, "length": 140},
    {"type": "ramp_up", "x": 15, "length": 10, "height": 0.8},
    {"type": "ramp_down", "x": 25, "length": 10, "height": 0.8},
    {"type": "block", "x": 50, "length": 6, "height": 0.5},
    {"type": "wall", "x": 119, "length": 1, "height": 3}
  ],
  "scenery": [
    {"kind": "gravestone", "x": 5, "z": 4, "lean": 5, "scale": 1.5},
    {"kind": "skull", "x": 10, "z": -3}
  ],
  "level_complete": {"x": 100, "y": 0, "width": 2, "height": 4}
})";

}  // namespace content::testing
