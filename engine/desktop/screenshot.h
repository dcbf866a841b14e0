#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The first "nocturne-<n>.png" (n from 1) that does not exist yet in `folder`.
std::filesystem::path next_screenshot_path(const std::filesystem::path& folder);

/// Why a screenshot path from the command line cannot be used, or nothing
/// when it can: it must end in ".png" and its folder must exist.
std::optional<std::string> check_screenshot_path(const std::filesystem::path& path);

}  // namespace engine
