#pragma once

#include <string_view>

#include "game/scene_table.h"

namespace engine {
class Engine;
class Scenes;
}  // namespace engine

namespace content {

inline constexpr std::string_view test_track_scene_name = game::scenes::TestTrack.name;
/// Where the bike starts on the test track (its root, on the ground), metres.
inline constexpr float test_track_start_x = 0.0f;
/// The wall at the end of the track, for crashing into: its near face, metres.
inline constexpr float test_track_wall_x = 232.0f;

/// A track to ride the bike on before any level exists: flat ground, a table
/// top, a gap jump, small steps, a steep climb and a wall; the follow camera,
/// on-screen riding buttons and the keyboard. Enter puts a fresh bike at the start.
void build_test_track(engine::Engine& engine);
void register_test_track(engine::Scenes& scenes);

}  // namespace content
