#include "platform/preferences_file.h"

#include <fmt/format.h>

namespace platform {

namespace {

/// Another connection (a tool reading the store) holds a lock for a few
/// milliseconds at most; waiting longer than 0.25 s would stall the game visibly.
constexpr int busy_timeout_ms = 250;

// STRICT and the CHECK keep anything but a 32-bit integer out of the table; a row
// that breaks them anyway fails the integrity check.
constexpr const char* create_table_sql =
    "CREATE TABLE prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)"
    ") STRICT, WITHOUT ROWID";

constexpr const char* upsert_sql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

void check_integrity(SqliteDatabase& db) {
    SqliteStatement check = db.prepare("PRAGMA integrity_check(1)");
    const std::string verdict = check.step() ? check.column_text(0) : std::string("no verdict");
    if (verdict != "ok") throw SqliteError::damaged(fmt::format("integrity check: {}", verdict));
}

/// Whether the file already has the table; one laid out differently is damage.
bool has_our_table(SqliteDatabase& db) {
    SqliteStatement schema = db.prepare("SELECT sql FROM sqlite_schema WHERE name = 'prefs'");
    if (!schema.step()) return false;
    if (schema.column_text(0) != create_table_sql) throw SqliteError::damaged("table prefs has a foreign layout");
    return true;
}

/// Checks the file, makes it ready for writes and returns the statement every write
/// reuses. Nothing is written before the checks pass, so a damaged file is kept as found.
SqliteStatement prepare_table(SqliteDatabase& db) {
    db.set_busy_timeout(busy_timeout_ms);
    check_integrity(db);
    const bool table_exists = has_our_table(db);
    // Every write is its own committed transaction. synchronous=FULL syncs each
    // commit to the disk before it returns, so a value survives a killed process
    // and a power cut alike; WAL makes that a single sync per write.
    db.execute("PRAGMA journal_mode=WAL");
    db.execute("PRAGMA synchronous=FULL");
    if (!table_exists) db.execute(create_table_sql);
    return db.prepare(upsert_sql);
}

}  // namespace

PreferencesFile::PreferencesFile(const std::filesystem::path& file)
    : path_(file), db_(file), upsert_(prepare_table(db_)) {}

PreferenceValues PreferencesFile::read_all() {
    PreferenceValues values;
    SqliteStatement select = db_.prepare("SELECT key, value FROM prefs");
    // The table's type and range rules, which the integrity check on open verified,
    // keep every value within 32 bits.
    while (select.step()) values.emplace(select.column_text(0), static_cast<int>(select.column_int64(1)));
    return values;
}

void PreferencesFile::write(std::string_view key, int value) {
    upsert_.bind(1, key);
    upsert_.bind(2, std::int64_t{value});
    upsert_.step();
    upsert_.reset();
}

}  // namespace platform
