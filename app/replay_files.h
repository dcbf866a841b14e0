#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/replay/replay_file.h"

namespace app {

/// A replay read from disk; a file that cannot be read, or is refused, says why
/// with its path ("runs/x.replay: truncated: ...").
game::replay::ReplayRead load_replay(const std::filesystem::path& file);

/// Writes the replay whole or not at all (a temporary beside it, then renamed); the fault, if any.
std::optional<std::string> save_replay(const std::filesystem::path& file, const game::replay::Replay& replay);

}  // namespace app
