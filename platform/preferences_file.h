#pragma once

#include "platform/preference_values.h"
#include "platform/sqlite_database.h"

#include <filesystem>
#include <string_view>

namespace platform {

/// The preferences table inside one SQLite file. Every call throws SqliteError on
/// failure; SqliteError::means_damaged_file() tells a bad file from bad surroundings.
class PreferencesFile {
public:
    /// Opens or creates the file, checks its integrity and schema.
    explicit PreferencesFile(const std::filesystem::path& file);

    /// Every stored entry.
    PreferenceValues read_all();
    /// Stores one entry; it is committed and synced when this returns.
    void write(std::string_view key, int value);
    /// True when another connection (a second copy of the game) has committed to
    /// the file since the last call; cheap enough for every frame.
    bool changed_elsewhere();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    SqliteDatabase db_;
    SqliteStatement upsert_;
    SqliteStatement data_version_;
    std::int64_t last_data_version_ = 0;
};

/// Every entry of an existing file that cannot be opened for writes (a read-only
/// folder or file, a full disk), read without changing it. Throws SqliteError,
/// also for a file without our table.
PreferenceValues read_preferences_file(const std::filesystem::path& file);

}  // namespace platform
