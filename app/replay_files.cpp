/*
 * Loads and saves replay files, names those of recorded runs and clears out old unfinished ones.
 * The file name carries all that pruning needs: run_file_name puts the time stamp first and the
 * outcome last, and prune_runs sorts by the one and filters by the other without opening a file.
 * Change the two together.
 */
#include "replay_files.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

namespace app {

game::replay::ReplayRead load_replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, file.string() + ": cannot be opened"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, file.string() + ": cannot be read"};
    game::replay::ReplayRead read = game::replay::read_replay(text.str());
    if (!read) read.error = file.string() + ": " + read.error;
    return read;
}

namespace {

constexpr std::string_view run_prefix = "run-";
constexpr std::string_view replay_extension = ".replay";
// The leading dash matters: "-unfinished.replay" also ends in "finished.replay", and without the
// dash no unfinished run would be pruned.
constexpr std::string_view finished_suffix = "-finished.replay";

}  // namespace

std::string run_file_name(std::string_view stamp, int level, bool finished) {
    return fmt::format("{}{}-level-{:02}-{}{}", run_prefix, stamp, level, finished ? "finished" : "unfinished",
                       replay_extension);
}

std::vector<std::string> prune_runs(const std::filesystem::path& folder) {
    std::vector<std::string> faults;
    std::vector<std::filesystem::path> runs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with(run_prefix) && name.ends_with(replay_extension)) {
            runs.push_back(entry.path());
        }
    }
    if (error) return {folder.string() + ": cannot be listed"};
    // Newest first: the stamp in the name sorts as the time does.
    std::sort(runs.begin(), runs.end(), std::greater<>());
    std::size_t unfinished = 0;
    // Counts unfinished runs from the newest and removes those past the limit. Finished runs are
    // skipped, neither counted nor removed. A failed removal is noted and the rest go on.
    for (const std::filesystem::path& run : runs) {
        if (run.filename().string().ends_with(finished_suffix)) continue;
        if (++unfinished <= kept_unfinished_runs) continue;
        if (!std::filesystem::remove(run, error) || error) faults.push_back(run.string() + ": cannot be removed");
    }
    return faults;
}

// Writes beside the target and renames at the end, so a half-written replay does not appear under
// the final name. The ".partial" ending also keeps prune_runs from taking it for a run.
std::optional<std::string> save_replay(const std::filesystem::path& file, const game::replay::Replay& replay) {
    std::filesystem::path temporary = file;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << game::replay::write_replay(replay);
        // Buffered bytes may fail only when they are written out, so the flush comes before the
        // check. The block then closes the stream ahead of the rename.
        out.flush();
        if (!out) return file.string() + ": cannot be written";
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return file.string() + ": cannot be written";
    }
    return std::nullopt;
}

}  // namespace app
