#pragma once

/// How many levels the game has and which of them run on a clock of their own.
namespace game::levels {

/// Level indices run from 0 to count - 1; the level badge and the reports show index + 1.
inline constexpr int count = 20;
inline constexpr int last_index = count - 1;

/// The last five levels are marathons: their clock starts at marathon_seconds,
/// whatever time their level file gives.
inline constexpr int first_marathon_index = 15;
inline constexpr float marathon_seconds = 300.0f;

inline constexpr bool is_marathon(int index) { return index >= first_marathon_index && index <= last_index; }

}  // namespace game::levels
