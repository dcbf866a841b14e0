#pragma once

namespace platform {

/// Large blocks (a sound being made, a picture being painted, the rasteriser's work on the
/// processor) go back to the system as soon as they are freed. Left to itself, glibc's allocator
/// raises the size it does this for to the largest block freed so far, and from then on every
/// block below that stays resident after it is freed, for the rest of the run. Call it first
/// thing; nothing happens elsewhere than on glibc.
void return_freed_blocks_promptly();

}  // namespace platform
