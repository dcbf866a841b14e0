#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

/// Name of the preferences store file inside the data directory.
inline constexpr std::string_view preferences_file_name = "preferences.db";

/// The folder that holds the player's data, created if missing: override_dir when
/// given (the --data-dir option), else $XDG_DATA_HOME/nocturne when that variable
/// is an absolute path, else $HOME/.local/share/nocturne. Throws std::runtime_error
/// when no folder can be found or created; the message names the folder.
std::filesystem::path resolve_data_directory(std::optional<std::filesystem::path> override_dir);

}  // namespace platform
