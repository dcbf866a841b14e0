#include "platform/sqlite_database.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <climits>
#include <system_error>

namespace platform {

namespace {

[[noreturn]] void throw_last_error(sqlite3* db) { throw SqliteError(sqlite3_extended_errcode(db), sqlite3_errmsg(db)); }

/// Enough numbered copies for any real history of damage; past that, refuse rather than loop.
constexpr int max_damaged_copies = 1000;

std::filesystem::path with_suffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

std::filesystem::path free_damaged_name(const std::filesystem::path& file) {
    std::filesystem::path candidate = with_suffix(file, ".damaged");
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate)); ++n) {
        if (n > max_damaged_copies) {
            throw std::filesystem::filesystem_error("too many damaged copies", file,
                                                    std::make_error_code(std::errc::file_exists));
        }
        candidate = with_suffix(file, ".damaged-" + std::to_string(n));
    }
    return candidate;
}

int checked_length(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw SqliteError(SQLITE_TOOBIG, "text too long to bind");
    return static_cast<int>(text.size());
}

}  // namespace

SqliteError::SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

SqliteError SqliteError::damaged(const std::string& message) { return SqliteError(SQLITE_CORRUPT, message); }

bool SqliteError::means_damaged_file() const {
    // Only codes that describe the file's contents; anything else (locks, I/O,
    // permissions, memory) leaves a possibly healthy file alone.
    const int primary_code = code_ & 0xff;
    return primary_code == SQLITE_NOTADB || primary_code == SQLITE_CORRUPT;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::bind(int index, std::string_view text) {
    check(sqlite3_bind_text(statement_, index, text.data(), checked_length(text), SQLITE_TRANSIENT));
}

void SqliteStatement::bind(int index, std::int64_t value) { check(sqlite3_bind_int64(statement_, index, value)); }

bool SqliteStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    SqliteError error(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    // A failed statement must be reset before its next run.
    sqlite3_reset(statement_);
    throw error;
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::string SqliteStatement::column_text(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
}

std::int64_t SqliteStatement::column_int64(int index) const { return sqlite3_column_int64(statement_, index); }

void SqliteStatement::check(int result) const {
    if (result != SQLITE_OK) throw_last_error(db_);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    const int result = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (result != SQLITE_OK) {
        // SQLite hands back a handle even when opening fails; it carries the message.
        SqliteError error(result, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(result));
        sqlite3_close_v2(db_);
        throw error;
    }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::execute(const char* sql) {
    char* message = nullptr;
    const int result = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (result == SQLITE_OK) return;
    SqliteError error(sqlite3_extended_errcode(db_), message != nullptr ? message : sqlite3_errstr(result));
    sqlite3_free(message);
    throw error;
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), checked_length(sql), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        throw_last_error(db_);
    }
    return SqliteStatement(db_, statement);
}

void SqliteDatabase::set_busy_timeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

bool has_own_table(SqliteDatabase& db, const OwnTable& table) {
    SqliteStatement schema = db.prepare("SELECT sql FROM sqlite_schema WHERE name = ?1");
    schema.bind(1, table.name);
    if (!schema.step()) return false;
    if (schema.column_text(0) != table.create_sql) {
        throw SqliteError::damaged(fmt::format("table {} has a foreign layout", table.name));
    }
    return true;
}

void open_own_table(SqliteDatabase& db, const OwnTable& table, const char* synchronous_pragma) {
    db.set_busy_timeout(busy_timeout_ms);
    {
        // Closed before the journal mode changes, which no open read may overlap.
        SqliteStatement check = db.prepare("PRAGMA integrity_check(1)");
        const std::string verdict = check.step() ? check.column_text(0) : std::string("no verdict");
        if (verdict != "ok") throw SqliteError::damaged(fmt::format("integrity check: {}", verdict));
    }
    const bool table_exists = has_own_table(db, table);
    db.execute("PRAGMA journal_mode=WAL");
    db.execute(synchronous_pragma);
    if (!table_exists) db.execute(table.create_sql);
}

std::filesystem::path move_damaged_database_aside(const std::filesystem::path& file) {
    const std::filesystem::path aside = free_damaged_name(file);
    std::filesystem::rename(file, aside);
    return aside;
}

}  // namespace platform
