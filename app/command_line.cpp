/*
 * Turns the program's arguments into an AppOptions or one error message, and writes the texts for
 * --help, --version and a level that has no file. The options are read from left to right in a
 * single pass that stops at the first mistake. Options that need or exclude each other are
 * compared after that pass, so their order on the line does not matter. No file is opened and no
 * scene or level looked up here. Once an error is set, the options may be half filled and are not
 * to be used.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>

namespace app {

namespace {

// Window sizes outside these bounds are typing mistakes, not screens.
constexpr int smallest_width = 320;
constexpr int smallest_height = 240;
constexpr int largest_side = 8192;
// What GL drivers offer; more is no smoother to see.
constexpr int most_multisamples = 16;
// Longer waits before a screenshot are surely a mistake too: an hour.
constexpr double longest_screenshot_wait = 3600.0;

// The whole text has to be one decimal number. from_chars stops at the first character it cannot
// use, so comparing its end with the text's end turns away "12px". Empty text, leading spaces and
// a plus sign fail too, but a minus passes, so callers check the range. On failure `out` may have
// changed: "12px" leaves 12 in it, a number too large for an int leaves it alone.
bool parse_int(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first lower-case x: "1920x1080" gives 1920 and 1080, while "800x600x2" fails
// because "600x2" is not a number. The width is written before the height is read, so a false
// return can leave a new width behind.
bool parse_size(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parse_int(text.substr(0, x), width) && parse_int(text.substr(x + 1), height) && width >= smallest_width &&
           height >= smallest_height && width <= largest_side && height <= largest_side;
}

// from_chars also reads "1e3", "inf" and "nan" as doubles. The range check turns away the last
// two: infinity is over the limit, and NaN fails every comparison.
bool parse_seconds(std::string_view text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0.0 && out <= longest_screenshot_wait;
}

/// "0 to 4, 7, 9 to 10": indices in order, runs written as ranges.
std::string index_ranges(std::span<const int> indices) {
    if (indices.empty()) return "none";
    std::vector<int> sorted(indices.begin(), indices.end());
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    // Each round writes one run and jumps past it. Sorted 0, 1, 2, 4: `last` walks from the 0 to
    // the 2, giving "0 to 2", then `first` lands on the 4, which stands alone.
    for (std::size_t first = 0; first < sorted.size();) {
        std::size_t last = first;
        while (last + 1 < sorted.size() && sorted[last + 1] == sorted[last] + 1) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(sorted[first]);
        if (last > first) text += " to " + std::to_string(sorted[last]);
        first = last + 1;
    }
    return text;
}

}  // namespace

ParsedCommandLine parse_command_line(std::span<const std::string_view> arguments, std::string default_scene) {
    ParsedCommandLine parsed;
    AppOptions& options = parsed.options;
    options.scene = std::move(default_scene);
    // The scene and the screenshot delay hold defaults from the start, so their values cannot tell
    // whether the player set them. These flags can, even when the value given equals the default.
    bool after_given = false;
    bool scene_given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Moves `i` on to the value, so the loop does not read it as an option. The value may
        // start with a dash: "--level -1" gets as far as the range check and its message.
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
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--windowed") {
            options.fullscreen = false;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--offline") {
            options.offline = true;
        } else if (argument == "--size") {
            if (!value(text)) break;
            if (!parse_size(text, options.width, options.height)) {
                // The bounds are spelled out in this text, as in those for --multisample and
                // --after; change them together with the constants above.
                parsed.error = "--size takes WIDTHxHEIGHT, each from 320x240 up to 8192, not '" + std::string(text) + "'";
                break;
            }
        } else if (argument == "--multisample") {
            if (!value(text)) break;
            // Parsed into a local so that the option stays unset unless the value is good; unset
            // leaves the choice to the window, which is not the same as 0.
            int samples = -1;
            if (!parse_int(text, samples) || samples < 0 || samples > most_multisamples) {
                parsed.error = "--multisample takes samples a pixel from 0 (none) to 16, not '" + std::string(text) + "'";
                break;
            }
            options.multisamples = samples;
        } else if (argument == "--data-dir") {
            if (!value(text)) break;
            if (text.empty()) {
                parsed.error = "--data-dir needs a folder";
                break;
            }
            options.data_dir = std::filesystem::path(text);
        } else if (argument == "--level") {
            if (!value(text)) break;
            // Whether a file holds the level is the caller's check, which can list the files.
            int level = -1;
            if (!parse_int(text, level) || level < 0) {
                parsed.error = "--level takes a level index (0, 1, ...), not '" + std::string(text) + "'";
                break;
            }
            options.level = level;
        } else if (argument == "--replay") {
            if (!value(text)) break;
            if (text.empty()) {
                parsed.error = "--replay needs a file";
                break;
            }
            options.replay = std::filesystem::path(text);
        } else if (argument == "--benchmark") {
            options.benchmark = true;
        } else if (argument == "--scene") {
            if (!value(text)) break;
            // The name is taken as it is; main compares it with the registered scenes later and
            // exits when there is no such scene.
            options.scene = std::string(text);
            scene_given = true;
        } else if (argument == "--screenshot") {
            if (!value(text)) break;
            options.screenshot = std::filesystem::path(text);
        } else if (argument == "--keys") {
            if (!value(text)) break;
            if (text.empty()) {
                parsed.error = "--keys needs a file";
                break;
            }
            options.keys = std::filesystem::path(text);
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
    // These checks wait for the whole line, so "--after 2 --screenshot a.png" is as good as the
    // other way round. Each one tests the error first, which keeps the earliest message: --level,
    // --scene and --replay together report the clash of --level with --scene.
    if (!parsed.error && after_given && !options.screenshot) parsed.error = "--after goes with --screenshot FILE";
    if (!parsed.error && options.level && scene_given) parsed.error = "--level opens the level scene; leave out --scene";
    if (!parsed.error && options.benchmark && !options.replay) parsed.error = "--benchmark goes with --replay FILE";
    if (!parsed.error && options.replay && (options.level || scene_given)) {
        parsed.error = "--replay plays the level it was recorded on; leave out --level and --scene";
    }
    return parsed;
}

// The lists come from the caller, but the defaults in the text (1280x720, 1 second) are typed in
// and have to follow AppOptions. Each scene brings its own line break in front, so the list joins
// straight on to the colon before it.
std::string usage_text(const UsageFacts& facts) {
    std::string scenes;
    for (const std::string& scene : facts.scenes) scenes += "\n                           " + scene;
    return R"(Usage: nocturne [options]

Options:
  --windowed             play in a window (the default)
  --fullscreen           play full screen (F11 switches while playing)
  --size WxH             window size in pixels (default 1280x720)
  --multisample N        smooth edges with N samples a pixel, 0 for none (default 4 on a
                         graphics card, none where the processor draws: it halves the frame rate)
  --data-dir DIR         keep the player's data and F12 screenshots in DIR
                         (default $XDG_DATA_HOME/nocturne or ~/.local/share/nocturne)
  --offline              play as if there were no internet connection
  --level N              play level index N straight away, skipping the start-up and the
                         menu; the levels: )" +
           index_ranges(facts.levels) + R"(
  --replay FILE          play a recorded level run back, with its own level, bike and
                         settings (Space pauses, Right steps while paused, Up and Down
                         change the speed); the player's data is not touched. Runs started
                         with --level are recorded into the data directory's replays/
  --benchmark            with --replay: no frame cap, no vsync, quit at the replay's end and
                         print frames per second, frame time p50/p99/max and peak memory
  --scene NAME           open the scene NAME instead; without --level or --scene the game
                         starts with the first of these, in build order:)" +
           scenes + R"(
  --screenshot FILE.png  write one picture after --after seconds, then quit
  --after SECONDS        real seconds before the screenshot (default 1)
  --keys FILE            press keys and gamepad buttons at set times, one "SECONDS NAME" a
                         line ("+NAME" holds, "-NAME" lets go): scripted moments to picture
  --version              print the version and quit
  --help                 show this text

Exit codes: 0 when the game ran and ended; 1 when it could not run as asked (the data
directory, the graphics, the font, the screenshot file); 2 for a wrong command line, an
unknown scene or level, or no display.

Without a display, set SDL_VIDEODRIVER=offscreen to render headless, for example:
  SDL_VIDEODRIVER=offscreen nocturne --screenshot shot.png --after 2
)";
}

// Ends with a line break because main prints it with fputs, which adds none.
std::string version_text() { return std::string("nocturne ") + NOCTURNE_VERSION + "\n"; }

// No value means the level can be played. With levels 0, 1, 2 and 4, asking for 3 gives "there is
// no file for level index 3; the levels: 0 to 2, 4".
std::optional<std::string> missing_level(int level, std::span<const int> levels) {
    if (std::find(levels.begin(), levels.end(), level) != levels.end()) return std::nullopt;
    return "there is no file for level index " + std::to_string(level) + "; the levels: " + index_ranges(levels);
}

}  // namespace app
