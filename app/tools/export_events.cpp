// Prints the analytics event log as JSON lines, oldest first, one row at a time:
//   nocturne-export-events [--data-dir DIR | --log FILE] [--since TIME] [--until TIME]
//                          [--event NAME] [--session RUN]
// Without --data-dir or --log it reads the log in the player's data directory.

#include <cstdio>
#include <ctime>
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
constexpr int exit_rows_skipped = 3;

constexpr const char* usage =
    "usage: nocturne-export-events [--data-dir DIR | --log FILE] [--since TIME] [--until TIME]\n"
    "                              [--event NAME] [--session RUN]\n"
    "Prints the stored analytics events as one JSON object per line, oldest first.\n"
    "  --since, --until  UTC times, 2026-12-24 or 2026-12-24T18:30:00: events logged at or\n"
    "                    after --since and before --until (events of runs from before runs\n"
    "                    were timed match no time filter)\n"
    "  --event NAME      events of that name (\"Level\", \"started\", \"reward\")\n"
    "  --session RUN     the events of one run of the game (the \"run\" of each line)\n"
    "A row that cannot be read back is reported on standard error and skipped; the rest\n"
    "is exported. Exit codes: 0; 1 when the log cannot be read; 2 for a wrong command\n"
    "line; 3 when rows were skipped.\n";

// At most one of the two places is set, and a filter field stays empty when its option was not
// given.
struct Options {
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> log_file;
    platform::EventFilter filter;
};

/// Microseconds since 1970 of a UTC date, or date and time; nothing for anything else.
std::optional<std::int64_t> parse_utc_time(std::string_view text) {
    std::tm parts{};
    int consumed = 0;
    const std::string copy(text);
    // %n stores how many characters were read and does not count towards the result of 3.
    // Comparing it with the length refuses trailing text; a full date and time also matches these
    // three fields, but stops at 10 of its 19 characters and goes on to the second pattern.
    const bool date_only = std::sscanf(copy.c_str(), "%4d-%2d-%2d%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                                       &consumed) == 3 &&
                           static_cast<std::size_t>(consumed) == copy.size();
    // A closing Z is allowed, one character beyond what the pattern reads: 19 consumed of 20 in
    // "2026-12-24T18:30:00Z".
    const bool date_and_time =
        !date_only && std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &parts.tm_year, &parts.tm_mon,
                                  &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &consumed) == 6 &&
        (static_cast<std::size_t>(consumed) == copy.size() ||
         (static_cast<std::size_t>(consumed) + 1 == copy.size() && copy.back() == 'Z'));
    if (!date_only && !date_and_time) return std::nullopt;
    // Kept because timegm rewrites its argument with the normalised date, and the check below
    // needs the numbers as typed.
    const std::tm asked = parts;
    // A tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would shift them by the machine's time zone.
    const std::time_t seconds = timegm(&parts);
    // timegm rolls 2026-02-30 over into March; a date that moved was not a date.
    if (parts.tm_year + 1900 != asked.tm_year || parts.tm_mon + 1 != asked.tm_mon || parts.tm_mday != asked.tm_mday ||
        parts.tm_hour != asked.tm_hour || parts.tm_min != asked.tm_min || parts.tm_sec != asked.tm_sec) {
        return std::nullopt;
    }
    // Widened before multiplying so the product is computed in 64 bits: 1970-01-02 is 86,400 s,
    // which gives 86,400,000,000.
    return static_cast<std::int64_t>(seconds) * 1'000'000;
}

std::optional<std::int64_t> parse_run(std::string_view text) {
    std::int64_t run = 0;
    // Eighteen digits at most, since 999,999,999,999,999,999 still fits a signed 64-bit number;
    // the loop below therefore needs no overflow check.
    if (text.empty() || text.size() > 18) return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        run = run * 10 + (c - '0');
    }
    return run;
}

// Reads the arguments as pairs of option and value, in any order. An unknown option, a repeated
// one, or a second place to read from falls through to the last branch and refuses the whole
// command line.
std::optional<Options> parse(const std::vector<std::string_view>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // Each option needs a value that is not empty, so this one check serves all the branches
        // below.
        if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
        const std::string_view value = args[++i];
        const bool place_given = options.data_dir || options.log_file;
        if (option == "--data-dir" && !place_given) {
            options.data_dir = std::filesystem::path(value);
        } else if (option == "--log" && !place_given) {
            options.log_file = std::filesystem::path(value);
        } else if (option == "--since" && !options.filter.since_unix_us) {
            // The assignment stores the parsed time and tests it at once, so a time that does not
            // parse ends the parse instead of passing for a filter that was not asked for.
            if (!(options.filter.since_unix_us = parse_utc_time(value))) return std::nullopt;
        } else if (option == "--until" && !options.filter.until_unix_us) {
            if (!(options.filter.until_unix_us = parse_utc_time(value))) return std::nullopt;
        } else if (option == "--event" && !options.filter.name) {
            options.filter.name = std::string(value);
        } else if (option == "--session" && !options.filter.run) {
            if (!(options.filter.run = parse_run(value))) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Help counts only when it is the sole argument; beside others it is refused as an unknown
    // option, with the usage on stderr and exit code 2.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(usage, stdout);
        return exit_ok;
    }
    const std::optional<Options> options = parse(args);
    if (!options) {
        std::fputs(usage, stderr);
        return exit_usage;
    }
    std::size_t skipped = 0;
    // Choosing the directory is inside the try as well, so a failure there is reported in the same
    // way as one from reading the log.
    try {
        // A reader makes no folder: a mistyped --data-dir is reported, not created.
        const std::filesystem::path file =
            options->log_file ? *options->log_file
                              : platform::choose_data_directory(options->data_dir) / platform::event_log_file_name;
        // Events go to stdout as the reader hands them over and reports go to stderr, so piped
        // output holds only JSON lines. Lines printed before an exception stay printed, and the
        // exit code is what tells that the export is incomplete.
        platform::read_event_log_file(
            file, options->filter,
            [](const platform::AnalyticsEvent& event) { std::printf("%s\n", platform::event_json_line(event).c_str()); },
            [&skipped](const platform::BadEventRow& row) {
                ++skipped;
                std::fprintf(stderr, "nocturne-export-events: skipped event %lld: %s\n",
                             static_cast<long long>(row.sequence), row.problem.c_str());
            });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nocturne-export-events: %s\n", error.what());
        return exit_unreadable;
    }
    // Skipped rows do not stop the export; the separate exit code lets a script tell a partial
    // export from a complete one.
    if (skipped > 0) {
        std::fprintf(stderr, "nocturne-export-events: %zu unreadable rows skipped; the rest were exported\n", skipped);
        return exit_rows_skipped;
    }
    return exit_ok;
}
