#include "command_line.h"

#include <charconv>

#include "game/levels.h"

namespace app {

namespace {

// Window sizes outside these bounds are typing mistakes, not screens.
constexpr int smallest_width = 320;
constexpr int smallest_height = 240;
constexpr int largest_side = 8192;
// Longer waits before a screenshot are surely a mistake too: an hour.
constexpr double longest_screenshot_wait = 3600.0;

bool parse_int(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool parse_size(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parse_int(text.substr(0, x), width) && parse_int(text.substr(x + 1), height) && width >= smallest_width &&
           height >= smallest_height && width <= largest_side && height <= largest_side;
}

bool parse_seconds(std::string_view text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0.0 && out <= longest_screenshot_wait;
}

}  // namespace

ParsedCommandLine parse_command_line(std::span<const std::string_view> arguments, std::string default_scene) {
    ParsedCommandLine parsed;
    AppOptions& options = parsed.options;
    options.scene = std::move(default_scene);
    bool after_given = false;
    bool scene_given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= arguments.size()) {
                parsed.error = std::string(argument) + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string_view text;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--windowed") {
            options.fullscreen = false;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--offline") {
            options.offline = true;
        } else if (argument == "--size") {
            if (!value(text)) break;
            if (!parse_size(text, options.width, options.height)) {
                parsed.error = "--size takes WIDTHxHEIGHT, each from 320x240 up to 8192, not '" + std::string(text) + "'";
                break;
            }
        } else if (argument == "--data-dir") {
            if (!value(text)) break;
            if (text.empty()) {
                parsed.error = "--data-dir needs a folder";
                break;
            }
            options.data_dir = std::filesystem::path(text);
        } else if (argument == "--level") {
            if (!value(text)) break;
            int level = -1;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
            const bool whole_number = error == std::errc() && end == text.data() + text.size();
            if (!whole_number || level < 0 || level > game::levels::last_index) {
                parsed.error = "--level takes a level index from 0 to " + std::to_string(game::levels::last_index) +
                               ", not '" + std::string(text) + "'";
                break;
            }
            options.level = level;
        } else if (argument == "--scene") {
            if (!value(text)) break;
            options.scene = std::string(text);
            scene_given = true;
        } else if (argument == "--screenshot") {
            if (!value(text)) break;
            options.screenshot = std::filesystem::path(text);
        } else if (argument == "--after") {
            if (!value(text)) break;
            if (!parse_seconds(text, options.screenshot_after)) {
                parsed.error = "--after takes seconds from 0 to 3600, not '" + std::string(text) + "'";
                break;
            }
            after_given = true;
        } else {
            parsed.error = "unknown option '" + std::string(argument) + "'";
            break;
        }
    }
    if (!parsed.error && after_given && !options.screenshot) parsed.error = "--after goes with --screenshot FILE";
    if (!parsed.error && options.level && scene_given) parsed.error = "--level opens the level scene; leave out --scene";
    return parsed;
}

std::string usage_text() {
    return R"(Usage: nocturne [options]

Options:
  --windowed             play in a window (the default)
  --fullscreen           play full screen (F11 switches while playing)
  --size WxH             window size in pixels (default 1280x720)
  --data-dir DIR         keep the player's data and F12 screenshots in DIR
                         (default $XDG_DATA_HOME/nocturne or ~/.local/share/nocturne)
  --offline              play as if there were no internet connection
  --level N              play level index N (0 to 19) straight away, skipping the
                         start-up and the menu
  --scene NAME           open another scene: "Nocturne" (the level scene, level index 0),
                         "MainMenu", "Loading", "test-track" (a place to ride) or "Demo"
                         (the engine's test scene); without --level or --scene the game
                         starts with "StartUp": consent, the adverts, then the menu
  --screenshot FILE.png  write one picture after --after seconds, then quit
  --after SECONDS        real seconds before the screenshot (default 1)
  --help                 show this text

Without a display, set SDL_VIDEODRIVER=offscreen to render headless, for example:
  SDL_VIDEODRIVER=offscreen nocturne --screenshot shot.png --after 2
)";
}

}  // namespace app
