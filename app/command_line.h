#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct AppOptions {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::optional<std::filesystem::path> data_dir;
    bool offline = false;
    std::string scene;
    /// The level index to open the level scene on (--level N).
    std::optional<int> level;
    std::optional<std::filesystem::path> screenshot;
    /// Real seconds before the screenshot is taken.
    double screenshot_after = 1.0;
    bool help = false;
};

struct ParsedCommandLine {
    AppOptions options;
    /// What is wrong with the arguments, when something is.
    std::optional<std::string> error;
};

/// The arguments after the program's name.
ParsedCommandLine parse_command_line(std::span<const std::string_view> arguments, std::string default_scene);

std::string usage_text();

}  // namespace app
