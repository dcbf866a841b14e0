#pragma once

namespace game {

/// Puts every static of the game's classes back to the value a fresh run of
/// the program starts with: the shared button, crash and finish flags, the
/// checkpoint state, the per-scene instances and the persistent ones. Tests,
/// tools and benchmarks that run the game more than once in one process call
/// it before each run; a class that gains a static adds it here.
void reset_statics();

}  // namespace game
