#include "platform/preferences_store.h"

#include "platform/preferences_file.h"

#include <fmt/format.h>

#include <optional>
#include <system_error>

namespace platform {

namespace {

constexpr std::string_view memory_only = "keeping preferences in memory for this run";

struct OpenedFile {
    std::unique_ptr<PreferencesFile> file;
    PreferenceValues values;
};

OpenedFile open_and_read(const std::filesystem::path& path) {
    auto file = std::make_unique<PreferencesFile>(path);
    PreferenceValues values = file->read_all();
    return {std::move(file), std::move(values)};
}

std::optional<OpenedFile> replace_damaged(const std::filesystem::path& path, std::string_view damage,
                                          engine::Log& log) {
    std::filesystem::path aside;
    try {
        aside = move_damaged_database_aside(path);
    } catch (const std::filesystem::filesystem_error& error) {
        log.error(fmt::format("Preferences store {} is damaged ({}) and could not be moved aside ({}); {}",
                              path.string(), damage, error.code().message(), memory_only));
        return std::nullopt;
    }
    log.error(fmt::format("Preferences store {} is damaged ({}); moved it to {} and started a fresh store",
                          path.string(), damage, aside.string()));
    try {
        return open_and_read(path);
    } catch (const SqliteError& error) {
        log.error(fmt::format("Could not start a fresh preferences store at {} ({}); {}", path.string(),
                              error.what(), memory_only));
        return std::nullopt;
    }
}

/// The file and its entries, or nothing (after an error line) when no file can be used.
std::optional<OpenedFile> open_or_start_fresh(const std::filesystem::path& path, engine::Log& log) {
    std::error_code folder_error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folder_error);
    if (folder_error) {
        log.error(fmt::format("Could not create the folder of preferences store {} ({}); {}", path.string(),
                              folder_error.message(), memory_only));
        return std::nullopt;
    }
    try {
        return open_and_read(path);
    } catch (const SqliteError& error) {
        if (error.means_damaged_file()) return replace_damaged(path, error.what(), log);
        // Locked or unreadable is not damage: the file may hold good progress, so leave it.
        log.error(fmt::format("Could not open preferences store {} ({}); {}", path.string(), error.what(),
                              memory_only));
        return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::open_file(const std::filesystem::path& file, engine::Log& log) {
    std::optional<OpenedFile> opened = open_or_start_fresh(file, log);
    if (!opened) return in_memory(log);
    log.info(fmt::format("Preferences store {} opened with {} entries", file.string(), opened->values.size()));
    return std::unique_ptr<PreferencesStore>(
        new PreferencesStore(log, std::move(opened->file), std::move(opened->values)));
}

std::unique_ptr<PreferencesStore> PreferencesStore::in_memory(engine::Log& log) {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(log, nullptr, {}));
}

PreferencesStore::PreferencesStore(engine::Log& log, std::unique_ptr<PreferencesFile> file, PreferenceValues values)
    : log_(log), file_(std::move(file)), values_(std::move(values)) {}

PreferencesStore::~PreferencesStore() = default;

int PreferencesStore::get_int(std::string_view key) const { return get_int(key, 0); }

int PreferencesStore::get_int(std::string_view key, int default_value) const {
    const auto entry = values_.find(key);
    return entry != values_.end() ? entry->second : default_value;
}

bool PreferencesStore::has_key(std::string_view key) const { return values_.contains(key); }

void PreferencesStore::set_int(std::string_view key, int value) {
    auto entry = values_.find(key);
    if (entry == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (entry->second != value) {
        entry->second = value;
    } else if (!unsaved_keys_.contains(key)) {
        return;  // the disk already holds this value
    }
    if (!file_) return;
    try {
        file_->write(key, value);
        if (const auto unsaved = unsaved_keys_.find(key); unsaved != unsaved_keys_.end()) unsaved_keys_.erase(unsaved);
    } catch (const SqliteError& error) {
        unsaved_keys_.emplace(key);
        log_.error(fmt::format("Could not save preference \"{}\" = {} to {} ({}); it holds for this run only", key,
                               value, file_->path().string(), error.what()));
    }
}

}  // namespace platform
