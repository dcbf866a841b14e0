#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// Puts every static of the game's classes back to the value a fresh run of
/// the program starts with: the shared button, crash and finish flags, the
/// checkpoint state, the per-scene instances and the persistent ones. Tests,
/// tools and benchmarks that run the game more than once in one process call
/// it before each run; a class that gains a static adds it here.
void reset_statics();

/// The game's flags that outlive a level scene, by name ("Motorcycle_Controller.isControllable"):
/// a level run begun after another finds them as that one left them, and a replay of it sets them so.
std::vector<std::pair<std::string, bool>> session_flags();
/// The name is one of session_flags().
bool is_session_flag(std::string_view name);
/// Sets the flags named; names that are not session flags are passed over.
void set_session_flags(const std::vector<std::pair<std::string, bool>>& flags);

}  // namespace game
