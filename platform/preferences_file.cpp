#include "platform/preferences_file.h"

namespace platform {

namespace {

// STRICT and the CHECK keep anything but a 32-bit integer out of the table; a row
// that breaks them anyway fails the integrity check.
constexpr const char* create_table_sql =
    "CREATE TABLE prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)"
    ") STRICT, WITHOUT ROWID";

constexpr const char* upsert_sql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

const OwnTable prefs_table{"prefs", create_table_sql};

PreferenceValues read_values(SqliteDatabase& db) {
    PreferenceValues values;
    // The table's type and range rules keep every value within 32 bits; the filter holds
    // for a file read without the integrity check of a read-write open.
    SqliteStatement select = db.prepare("SELECT key, value FROM prefs WHERE value BETWEEN -2147483648 AND 2147483647");
    while (select.step()) values.emplace(select.column_text(0), static_cast<int>(select.column_int64(1)));
    return values;
}

/// Checks the file, makes it ready for writes and returns the statement every write reuses.
SqliteStatement prepare_table(SqliteDatabase& db) {
    // Every write is its own committed transaction. synchronous=FULL syncs each
    // commit to the disk before it returns, so a value survives a killed process
    // and a power cut alike; WAL makes that a single sync per write.
    open_own_table(db, prefs_table, "PRAGMA synchronous=FULL");
    return db.prepare(upsert_sql);
}

}  // namespace

PreferencesFile::PreferencesFile(const std::filesystem::path& file)
    : path_(file), db_(file), upsert_(prepare_table(db_)), data_version_(db_.prepare("PRAGMA data_version")) {
    changed_elsewhere();
}

bool PreferencesFile::changed_elsewhere() {
    const std::int64_t version = data_version_.step() ? data_version_.column_int64(0) : last_data_version_;
    data_version_.reset();
    const bool changed = version != last_data_version_;
    last_data_version_ = version;
    return changed;
}

PreferenceValues PreferencesFile::read_all() { return read_values(db_); }

void PreferencesFile::write(std::string_view key, int value) {
    upsert_.bind(1, key);
    upsert_.bind(2, std::int64_t{value});
    upsert_.step();
    upsert_.reset();
}

PreferenceValues read_preferences_file(const std::filesystem::path& file) {
    SqliteDatabase db(file, OpenMode::read_only);
    db.set_busy_timeout(busy_timeout_ms);
    if (!has_own_table(db, prefs_table)) throw SqliteError::damaged("the file holds no preferences table");
    return read_values(db);
}

}  // namespace platform
