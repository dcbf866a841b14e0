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

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    SqliteDatabase db_;
    SqliteStatement upsert_;
};

}  // namespace platform
