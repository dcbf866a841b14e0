// Plays a level headless at full speed and prints what happened as JSON:
//   nocturne-run --level N (--bot | --replay FILE) [--repeat K] [--record FILE] [--ghosts DIR]
// No window, no sound, nothing read from or written to the player's data.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "../replay_files.h"
#include "content/level_run/level_run.h"
#include "content/levels/level_loader.h"
#include "engine/core/clock.h"

namespace {

// Exit codes: the outcome of the (first) run, or why there was none.
constexpr int exit_finished = 0;
constexpr int exit_cannot_run = 1;
constexpr int exit_usage = 2;
constexpr int exit_failed = 3;
constexpr int exit_time_out = 4;
constexpr int exit_unfinished = 5;
constexpr int exit_runs_differ = 6;

// More runs than this in one call are a typing mistake.
constexpr int most_repeats = 10000;

constexpr const char* usage =
    "usage: nocturne-run --level N (--bot | --replay FILE) [--repeat K] [--record FILE] [--ghosts DIR]\n"
    "Plays level index N headless at full speed, ridden by the scripted rider (--bot) or by a\n"
    "recorded run (--replay FILE), and prints a JSON report on stdout. --repeat K plays it K times\n"
    "and reports whether every run ended in the same state; --record FILE keeps the first run's\n"
    "input as a replay; --ghosts DIR rides beside the level's ghost kept in DIR and keeps the\n"
    "run's own there when it finishes (with the store in memory, every finish is a new best).\n"
    "Exit codes: 0 finished, 3 failed, 4 time-out, 5 unfinished (a replay that stops before the\n"
    "outcome), 6 repeated runs that differ, 1 a level or replay that cannot be used, 2 a wrong\n"
    "command line. The speed against real time goes to stderr.\n";

// A level of -1 stands for "not given", since parse accepts only 0 and up. Exactly one of the bot
// and a replay is set once parse has succeeded.
struct Options {
    int level = -1;
    bool bot = false;
    std::optional<std::string> replay;
    std::optional<std::string> record;
    std::optional<std::string> ghosts;
    int repeat = 1;
};

// The whole text must be the number. For "12x" it returns false although `out` already holds 12,
// so a caller must not use the value after a failure; parse gives up at once in that case.
bool parse_int(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Each branch checks the option, its value and its range together, so whatever fails any of them
// ends in the last branch and refuses the command line. The index moves an extra step only for
// options that take a value; --bot takes none.
std::optional<Options> parse(const std::vector<std::string_view>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size() && !args[i + 1].empty();
        if (args[i] == "--level" && has_value && parse_int(args[i + 1], options.level) && options.level >= 0) {
            ++i;
        } else if (args[i] == "--repeat" && has_value && parse_int(args[i + 1], options.repeat) && options.repeat >= 1 &&
                   options.repeat <= most_repeats) {
            ++i;
        } else if (args[i] == "--bot" && !options.bot) {
            options.bot = true;
        } else if (args[i] == "--replay" && has_value && !options.replay) {
            options.replay = std::string(args[++i]);
        } else if (args[i] == "--record" && has_value && !options.record) {
            options.record = std::string(args[++i]);
        } else if (args[i] == "--ghosts" && has_value && !options.ghosts) {
            options.ghosts = std::string(args[++i]);
        } else {
            return std::nullopt;
        }
    }
    // The two flags being equal means both riders were asked for or neither was; either way there
    // is no single rider to run.
    if (options.level < 0 || options.bot == options.replay.has_value()) return std::nullopt;
    return options;
}

int exit_code_of(content::RunOutcome outcome) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when an outcome is added. Unfinished leaves the switch for the return below it.
    switch (outcome) {
    case content::RunOutcome::finished: return exit_finished;
    case content::RunOutcome::failed: return exit_failed;
    case content::RunOutcome::time_out: return exit_time_out;
    case content::RunOutcome::unfinished: break;
    }
    return exit_unfinished;
}

/// The spread of repeated runs: one line per run, and whether they all ended alike.
std::string spread_json(const std::vector<content::LevelReport>& reports, bool all_equal) {
    std::string runs;
    for (const content::LevelReport& report : reports) {
        // Doubled braces are fmt's way to print a single one. The comma goes in front of each
        // entry except the first, which leaves none trailing.
        runs += fmt::format("{}\n    {{\"outcome\": \"{}\", \"level_time\": {:.6f}, \"state_hash\": \"{}\"}}",
                            runs.empty() ? "" : ",", content::outcome_name(report.outcome), report.level_time,
                            content::hash_text(report.state_hash));
    }
    // Taking the front needs at least one report, which holds because parse refuses a --repeat
    // below 1.
    return fmt::format("{{\n  \"repeat\": {},\n  \"all_equal\": {},\n  \"runs\": [{}],\n  \"first\": {}\n}}\n",
                       reports.size(), all_equal, runs, content::report_json(reports.front()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(usage, stdout);
        return exit_finished;
    }
    const std::optional<Options> options = parse(args);
    if (!options) {
        std::fputs(usage, stderr);
        return exit_usage;
    }
    // Loaded here only to report a bad level before any run starts; the result is dropped at the
    // end of the if, and each run is given just the index.
    if (const content::LevelLoad load = content::load_level(options->level); !load) {
        std::fprintf(stderr, "nocturne-run: %s\n", load.error.c_str());
        return exit_cannot_run;
    }
    std::optional<game::replay::Replay> replay;
    if (options->replay) {
        game::replay::ReplayRead read = app::load_replay(*options->replay);
        if (!read) {
            std::fprintf(stderr, "nocturne-run: %s\n", read.error.c_str());
            return exit_cannot_run;
        }
        // Moved out of the read result, which ends with this block, because the same replay is
        // played again in each repeat.
        replay = std::move(*read.replay);
    }

    std::vector<content::LevelReport> reports;
    const auto started = std::chrono::steady_clock::now();
    for (int run_index = 0; run_index < options->repeat; ++run_index) {
        // Each repeat gets a new LevelRun, so no run object carries over into the next. The ghosts
        // folder, if given, is the same for all of them.
        content::LevelRun run(
            content::LevelRunSettings{.level = options->level, .ghosts_folder = options->ghosts.value_or("")});
        reports.push_back(replay ? run.play(*replay) : run.ride_with_bot());
        if (!run.error().empty()) {
            std::fprintf(stderr, "nocturne-run: %s: %s\n", options->replay->c_str(), run.error().c_str());
            return exit_cannot_run;
        }
        // Only the first run is kept. It is saved as soon as it ends, so a file that cannot be
        // written stops the program before the remaining repeats are played.
        if (run_index == 0 && options->record) {
            if (const auto fault = app::save_replay(*options->record, run.recording())) {
                std::fprintf(stderr, "nocturne-run: %s\n", fault->c_str());
                return exit_cannot_run;
            }
        }
    }
    // The time covers everything in the loop: setting up each run, playing it and saving the
    // recording.
    const double real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double game_seconds = 0.0;
    for (const content::LevelReport& report : reports) {
        // A replay's length comes from its inputs; the bot's ride is its frame count times the
        // fixed headless frame time. With --repeat 10 the sum covers all ten runs, to match the
        // time measured around the whole loop.
        game_seconds += replay ? replay->inputs.seconds()
                               : static_cast<double>(report.frames) * engine::Clock::default_headless_frame_time;
    }
    // The speed varies from call to call, so it goes to stderr and leaves the JSON on stdout free
    // of it.
    std::fprintf(stderr, "nocturne-run: %.1f s of play in %.3f s, %.0f times real time\n", game_seconds, real_seconds,
                 real_seconds > 0.0 ? game_seconds / real_seconds : 0.0);

    const content::LevelReport& first = reports.front();
    bool all_equal = true;
    for (const content::LevelReport& report : reports) {
        // Times are compared exactly, with no tolerance, because the question is whether the runs
        // are identical, not whether they are close. One run that differs keeps the flag false to
        // the end.
        all_equal = all_equal && report.state_hash == first.state_hash && report.outcome == first.outcome &&
                    report.level_time == first.level_time;
    }
    if (options->repeat == 1) {
        std::fputs((content::report_json(first) + "\n").c_str(), stdout);
    } else {
        std::fputs(spread_json(reports, all_equal).c_str(), stdout);
    }
    // A difference outranks the outcome: three runs that end finished, finished and failed give 6,
    // not the 0 of the first.
    return all_equal ? exit_code_of(first.outcome) : exit_runs_differ;
}
