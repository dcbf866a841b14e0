#pragma once

#include "engine/core/log.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

/// Name of the preferences store file inside the data directory.
inline constexpr std::string_view preferences_file_name = "preferences.db";

/// The folder that holds the player's data: override_dir when given (the --data-dir
/// option), else $XDG_DATA_HOME/nocturne when that variable is an absolute path, else
/// $HOME/.local/share/nocturne. Not created. Throws std::runtime_error when there is
/// no such place.
std::filesystem::path choose_data_directory(const std::optional<std::filesystem::path>& override_dir);

/// The folder for what the game can make again but keeps to start sooner (the baked font):
/// $XDG_CACHE_HOME/nocturne when that variable is an absolute path, else $HOME/.cache/nocturne;
/// empty when there is neither (nothing is cached then). Not created.
std::filesystem::path choose_cache_directory();

/// The same folder, created if missing; creating it is logged when a log is given
/// (a mistyped --data-dir shows). Throws std::runtime_error when no folder can be
/// found or created; the message names the folder.
std::filesystem::path resolve_data_directory(std::optional<std::filesystem::path> override_dir,
                                             engine::Log* log = nullptr);

}  // namespace platform
