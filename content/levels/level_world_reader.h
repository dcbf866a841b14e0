#pragma once

#include "content/levels/level_def.h"
#include "content/levels/level_fields.h"

namespace content {

/// Reads the level world's lists from the file's root object into `level`; refuses with the field at fault.
void read_level_world(const level_fields::Fields& root, LevelDef& level);

/// The rules between the world and the track: nothing lethal or moving where a
/// bike is put down (the start, the checkpoints) or coasts out past the finish,
/// and the cut scene's cue where the coasting bike reaches it.
void check_world_layout(const LevelDef& level);

}  // namespace content
