/*
 * Picks and checks the file paths for screenshots, without writing anything.
 */
#include "engine/desktop/screenshot.h"

#include <string>
#include <system_error>

namespace engine {

std::filesystem::path next_screenshot_path(const std::filesystem::path& folder) {
    std::error_code error;
    for (int number = 1;; ++number) {
        std::filesystem::path candidate = folder / ("nocturne-" + std::to_string(number) + ".png");
        // With 1 and 3 taken this returns 2. A lookup that fails counts as not existing, so the
        // search ends there.
        if (!std::filesystem::exists(candidate, error)) return candidate;
    }
}

std::optional<std::string> check_screenshot_path(const std::filesystem::path& path) {
    if (path.empty()) return "the screenshot file name is empty";
    // The match is exact: "shot.PNG" is refused.
    if (path.extension() != ".png") return "the screenshot file must end in .png: " + path.string();
    // A bare "shot.png" has no parent, so the current folder is checked.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return "no such folder for the screenshot: " + folder.string();
    if (std::filesystem::is_directory(path, error)) return "the screenshot path is a folder: " + path.string();
    return std::nullopt;
}

}  // namespace engine
