#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct AppOptions {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    /// Samples a pixel for smooth edges (--multisample N); unset, the window chooses (see WindowSettings).
    std::optional<int> multisamples;
    std::optional<std::filesystem::path> data_dir;
    bool offline = false;
    std::string scene;
    /// The level index to open the level scene on (--level N).
    std::optional<int> level;
    /// A recorded level run to play back (--replay FILE).
    std::optional<std::filesystem::path> replay;
    /// With --replay: draw as fast as possible, one recorded frame a drawn frame, and print the frame statistics.
    bool benchmark = false;
    std::optional<std::filesystem::path> screenshot;
    /// Real seconds before the screenshot is taken.
    double screenshot_after = 1.0;
    /// Keys and gamepad buttons to play at set times (--keys FILE, see scripted_keys.h).
    std::optional<std::filesystem::path> keys;
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    AppOptions options;
    /// What is wrong with the arguments, when something is.
    std::optional<std::string> error;
};

/// The arguments after the program's name.
ParsedCommandLine parse_command_line(std::span<const std::string_view> arguments, std::string default_scene);

/// What the help text lists: the scenes registered and the levels with a file.
struct UsageFacts {
    std::vector<std::string> scenes;
    std::vector<int> levels;
};
std::string usage_text(const UsageFacts& facts);

/// "nocturne 0.1.0".
std::string version_text();

/// Why `level` cannot be played when no file holds it, naming those that exist.
std::optional<std::string> missing_level(int level, std::span<const int> levels);

}  // namespace app
