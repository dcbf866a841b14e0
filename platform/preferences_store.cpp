/*
 * Keeps integer preferences in memory and mirrors them to a database file when it can. Reads are
 * answered from the map alone; a write changes the map, queues its key and tries to save the queue
 * at once. A file that cannot be opened or written does not stop the game: keys stay queued and
 * on_frame_begin tries again at intervals. Opening tells damage, where the file is moved aside,
 * from other trouble, where it is left in place. A path with no open file means saving is still to
 * be retried, while an empty path means a store in memory only.
 */
#include "platform/preferences_store.h"

#include "platform/preferences_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <system_error>

namespace platform {

namespace {

constexpr std::string_view kept_for_now =
    "progress made now is kept for this run and saved as soon as the file can be written";

// A file open for writes together with the entries read through that same connection.
struct OpenedFile {
    std::unique_ptr<PreferencesFile> file;
    PreferenceValues values;
};

// Either step may throw SqliteError; the file is then closed on the way out and the caller gets
// nothing half open.
OpenedFile open_and_read(const std::filesystem::path& path) {
    auto file = std::make_unique<PreferencesFile>(path);
    PreferenceValues values = file->read_all();
    return {std::move(file), std::move(values)};
}

/// What a store that cannot write starts with: the file's entries when it can still be read.
PreferenceValues read_what_is_there(const std::filesystem::path& path, engine::Log& log) {
    // With an error code exists() does not throw: a path that cannot be examined answers false and
    // the store starts empty.
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return {};
    try {
        PreferenceValues values = read_preferences_file(path);
        log.info(fmt::format("Preferences store {} read as it stands: {} entries", path.string(), values.size()));
        return values;
    } catch (const SqliteError& error) {
        log.error(fmt::format("Could not read preferences store {} either ({})", path.string(), error.what()));
        return {};
    }
}

// The outcome of opening: either opened is set and the rest is empty, or opened is empty, problem
// says why and values_read_only holds what could still be read.
struct Opening {
    std::optional<OpenedFile> opened;
    PreferenceValues values_read_only;
    std::string problem;  // why the file cannot be written, when it cannot
};

Opening failed_opening(const std::filesystem::path& path, std::string problem, engine::Log& log) {
    log.error(fmt::format("Could not open preferences store {} for writes ({}); {}", path.string(), problem,
                          kept_for_now));
    // The problem is moved last, after the log line above has used it; elements in braces are
    // evaluated left to right.
    return {std::nullopt, read_what_is_there(path, log), std::move(problem)};
}

// Moves the damaged file away before opening the same path again, so the second open creates a new
// file. If the move fails, the damaged file stays where it is and the store starts with no
// entries.
Opening replace_damaged(const std::filesystem::path& path, std::string_view damage, engine::Log& log) {
    std::filesystem::path aside;
    try {
        aside = move_damaged_database_aside(path);
    } catch (const std::filesystem::filesystem_error& error) {
        log.error(fmt::format("Preferences store {} is damaged ({}) and could not be moved aside ({}); {}",
                              path.string(), damage, error.code().message(), kept_for_now));
        return {std::nullopt, {}, fmt::format("the file is damaged and cannot be moved aside: {}", error.code().message())};
    }
    log.error(fmt::format("Preferences store {} is damaged ({}); moved it to {} and started a fresh store",
                          path.string(), damage, aside.string()));
    try {
        return {open_and_read(path), {}, {}};
    } catch (const SqliteError& error) {
        // Reached when the fresh file fails as well; it is not moved aside a second time, so this
        // cannot loop.
        return failed_opening(path, error.what(), log);
    }
}

Opening open_or_start_fresh(const std::filesystem::path& path, engine::Log& log) {
    std::error_code folder_error;
    // A bare file name has no parent path, and there is then no folder to make.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folder_error);
    if (folder_error) {
        return failed_opening(path, fmt::format("its folder cannot be made: {}", folder_error.message()), log);
    }
    try {
        return {open_and_read(path), {}, {}};
    } catch (const SqliteError& error) {
        if (error.means_damaged_file()) return replace_damaged(path, error.what(), log);
        // Locked, read-only or full is not damage: the file may hold good progress, so leave it.
        return failed_opening(path, error.what(), log);
    }
}

}  // namespace

// SqliteError does not get out of here: when opening fails, the caller still gets a usable store,
// with a null file, the path to retry and the problem to report.
std::unique_ptr<PreferencesStore> PreferencesStore::open_file(const std::filesystem::path& file, engine::Log& log) {
    Opening opening = open_or_start_fresh(file, log);
    if (!opening.opened) {
        return std::unique_ptr<PreferencesStore>(new PreferencesStore(
            log, file, nullptr, std::move(opening.values_read_only), std::move(opening.problem)));
    }
    log.info(fmt::format("Preferences store {} opened with {} entries", file.string(), opening.opened->values.size()));
    return std::unique_ptr<PreferencesStore>(
        new PreferencesStore(log, file, std::move(opening.opened->file), std::move(opening.opened->values), {}));
}

std::unique_ptr<PreferencesStore> PreferencesStore::in_memory(engine::Log& log) {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(log, {}, nullptr, {}, {}));
}

PreferencesStore::PreferencesStore(engine::Log& log, std::filesystem::path path, std::unique_ptr<PreferencesFile> file,
                                   PreferenceValues values, std::string save_problem)
    : log_(log),
      path_(std::move(path)),
      file_(std::move(file)),
      values_(std::move(values)),
      save_problem_(std::move(save_problem)) {}

// Defined where PreferencesFile is a complete type, which unique_ptr needs in order to delete it.
PreferencesStore::~PreferencesStore() = default;

int PreferencesStore::get_int(std::string_view key) const { return get_int(key, 0); }

int PreferencesStore::get_int(std::string_view key, int default_value) const {
    const auto entry = values_.find(key);
    return entry != values_.end() ? entry->second : default_value;
}

bool PreferencesStore::has_key(std::string_view key) const { return values_.contains(key); }

void PreferencesStore::set_int(std::string_view key, int value) {
    // The observer hears each call, even one that changes nothing, and before the map is updated.
    if (write_observer_) write_observer_(key, value);
    const auto entry = values_.find(key);
    // A waiting key holds a value the disk has not taken yet, so setting the same value again must
    // still go on to a save.
    const bool waiting = std::find(unsaved_keys_.begin(), unsaved_keys_.end(), key) != unsaved_keys_.end();
    if (entry != values_.end() && entry->second == value && !waiting) return;  // the disk already holds this value
    if (entry == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        entry->second = value;
    }
    // A store in memory ends here; queueing would only grow a list that is never saved.
    if (path_.empty()) return;
    // Queued first, so a refused write keeps its place behind the ones refused before it.
    if (!waiting) unsaved_keys_.emplace_back(key);
    save_waiting_writes();
}

void PreferencesStore::retry_saving() {
    if (path_.empty()) return;
    save_waiting_writes();
}

void PreferencesStore::on_frame_begin() {
    // Takes in what another copy of the game has committed, so both runs see the same entries.
    if (file_) {
        try {
            if (file_->changed_elsewhere()) take_in(file_->read_all());
        } catch (const SqliteError&) {
            // Busy for a moment: the next frame looks again.
        }
    }
    // Goes on while the file is not open, even with nothing queued, so that it is reopened and
    // later changes in it are seen.
    if (path_.empty() || (file_ && unsaved_keys_.empty())) return;
    // Spaces out the tries: after the counter is set to N, the next N - 1 eligible frames return
    // here and the Nth one tries.
    if (--frames_to_retry_ > 0) return;
    frames_to_retry_ = retry_frames;
    save_waiting_writes();
}

// Does nothing when the file is open; otherwise tries the whole opening again, folder included.
// The folder's error is not looked at, as opening the file reports the trouble.
bool PreferencesStore::open_for_writes() {
    if (file_) return true;
    try {
        std::error_code folder_error;
        if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), folder_error);
        OpenedFile opened = open_and_read(path_);
        // The file may have changed since this run read it, so its entries are merged before the
        // queue is written over them.
        take_in(opened.values);
        file_ = std::move(opened.file);
        log_.info(fmt::format("Preferences store {} can be written again", path_.string()));
        return true;
    } catch (const SqliteError& error) {
        // A file that turned out damaged is left for the next start to move aside: this run keeps its values.
        report_problem(error.what());
        return false;
    }
}

// Copies the disk's entries into the map except for keys still waiting, whose newer value here
// must win. With a = 1 waiting and a = 5, b = 2 on disk, a stays 1 and b becomes 2. Entries that
// are only in the map are kept.
void PreferencesStore::take_in(const PreferenceValues& on_disk) {
    for (const auto& [key, value] : on_disk) {
        if (std::find(unsaved_keys_.begin(), unsaved_keys_.end(), key) == unsaved_keys_.end()) values_[key] = value;
    }
}

// Writes the queue in order and stops at the first failure. Each key is queued once and its value
// is looked up now, so several changes made while waiting cost one write of the latest value.
void PreferencesStore::save_waiting_writes() {
    if (!open_for_writes()) return;
    std::size_t saved = 0;
    for (; saved < unsaved_keys_.size(); ++saved) {
        const std::string& key = unsaved_keys_[saved];
        // The lookup cannot miss: set_int puts the entry in the map before queueing its key, and
        // entries are not removed.
        const int value = values_.find(key)->second;
        try {
            file_->write(key, value);
        } catch (const SqliteError& error) {
            log_.error(fmt::format("Could not save preference \"{}\" = {} to {} ({}); it holds for this run and is "
                                   "saved by the next try",
                                   key, value, path_.string(), error.what()));
            report_problem(error.what());
            break;
        }
    }
    // Drops just the saved front of the queue: if the second of three keys fails, saved is 1 and
    // the last two stay in order.
    unsaved_keys_.erase(unsaved_keys_.begin(), unsaved_keys_.begin() + static_cast<std::ptrdiff_t>(saved));
    // The problem is cleared only when the queue is empty, so a partly saved queue still counts as
    // trouble.
    if (unsaved_keys_.empty() && !save_problem_.empty()) {
        log_.info(fmt::format("Preferences store {}: every waiting write is saved", path_.string()));
        save_problem_.clear();
    }
}

void PreferencesStore::report_problem(const std::string& problem) {
    // Logs only when the reason changes while a problem is already known, so retries failing for
    // the same reason do not repeat this line. A first problem is just stored, its own error
    // having been logged where it arose.
    if (problem != save_problem_ && !save_problem_.empty()) {
        log_.error(fmt::format("Preferences store {} still cannot be written ({})", path_.string(), problem));
    }
    save_problem_ = problem;
}

}  // namespace platform
