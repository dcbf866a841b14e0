// Prints the analytics event log as JSON lines, oldest first:
//   nocturne-export-events [--data-dir DIR | --log FILE]
// Without options it reads the log in the player's data directory.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/event_export.h"
#include "platform/analytics/event_log.h"
#include "platform/analytics/event_log_file.h"
#include "platform/data_directory.h"

namespace {

constexpr int exit_ok = 0;
constexpr int exit_unreadable = 1;
constexpr int exit_usage = 2;

constexpr const char* usage =
    "usage: nocturne-export-events [--data-dir DIR | --log FILE]\n"
    "Prints every stored analytics event as one JSON object per line, oldest first.\n";

struct Options {
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> log_file;
};

std::optional<Options> parse(const std::vector<std::string_view>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size() && !args[i + 1].empty();
        if (args[i] == "--data-dir" && has_value && !options.data_dir && !options.log_file) {
            options.data_dir = std::filesystem::path(args[++i]);
        } else if (args[i] == "--log" && has_value && !options.data_dir && !options.log_file) {
            options.log_file = std::filesystem::path(args[++i]);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(usage, stdout);
        return exit_ok;
    }
    const std::optional<Options> options = parse(args);
    if (!options) {
        std::fputs(usage, stderr);
        return exit_usage;
    }
    try {
        const std::filesystem::path file =
            options->log_file ? *options->log_file
                              : platform::resolve_data_directory(options->data_dir) / platform::event_log_file_name;
        for (const platform::AnalyticsEvent& event : platform::read_event_log_file(file)) {
            std::printf("%s\n", platform::event_json_line(event).c_str());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nocturne-export-events: %s\n", error.what());
        return exit_unreadable;
    }
    return exit_ok;
}
