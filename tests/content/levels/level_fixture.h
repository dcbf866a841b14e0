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

namespace content::testing {

/// A small level with one of every piece of the level world: each obstacle
/// model and motion kind, both hazard tags, a mine, both traps, every prop and
/// marker, and a cut scene past the finish.
inline constexpr std::string_view world_fixture_level = R"({
  "time": 300,
  "start": 0,
  "checkpoints": [0, 60],
  "finish": 120,
  "lerp": {"position": [130, 5, -14], "look_at": [120, 4, 3]},
  "pieces": [{"type": "ground", "x": -20, "length": 180}],
  "obstacles": [
    {"model": "platform", "x": 15, "y": 0.25, "size": 4, "motion": "move_y", "max": 0.5, "speed": 1},
    {"model": "log", "x": 25, "y": 0.5, "size": 3, "motion": "spin_x", "speed": 90, "reverse": true},
    {"model": "blade", "x": 80, "y": 1, "size": 1.5, "motion": "move_x", "max": 2, "speed": 2, "space": "world"}
  ],
  "hazards": [
    {"tag": "Spike", "x": 32, "length": 3},
    {"tag": "DeadCollider", "x": 40, "length": 4, "y": -3, "height": 2, "trigger": true}
  ],
  "mines": [{"x": 48}],
  "traps": [{"kind": "axe", "x": 95, "max": 120, "speed": 80}, {"kind": "arrow", "x": 105}],
  "props": [
    {"kind": "blinking_skull", "x": 10, "y": 1, "z": 4},
    {"kind": "kunai", "x": 20, "y": 3, "z": 3, "speed": 120},
    {"kind": "moon", "x": 60, "y": 60, "z": 150},
    {"kind": "mist", "x": 60, "y": 0.5, "z": 6, "speed": 0.1}
  ],
  "markers": [{"kind": "nitro", "x": 5}, {"kind": "end_level", "x": 118}],
  "cut_scene": {"x": 125}
})";

}  // namespace content::testing
