#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/replay/replay_file.h"

namespace app {

/// A replay read from disk; a file that cannot be read, or is refused, says why
/// with its path ("runs/x.replay: truncated: ...").
game::replay::ReplayRead load_replay(const std::filesystem::path& file);

/// Where the window keeps its recorded runs: "replays" in the data directory.
inline constexpr const char* runs_folder_name = "replays";
/// Unfinished runs kept besides every finished one.
inline constexpr std::size_t kept_unfinished_runs = 20;

/// "run-20261225-031502-117-level-03-finished.replay": names sort by when the run was saved.
std::string run_file_name(std::string_view stamp, int level, bool finished);

/// Deletes the oldest runs in `folder` so that the newest `kept_unfinished_runs` runs and every
/// finished one remain; other files there are left alone. The faults, if any, one per file.
std::vector<std::string> prune_runs(const std::filesystem::path& folder);

/// Writes the replay whole or not at all (a temporary beside it, then renamed); the fault, if any.
std::optional<std::string> save_replay(const std::filesystem::path& file, const game::replay::Replay& replay);

}  // namespace app
