#include "platform/sqlite_database.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <cctype>
#include <chrono>
#include <thread>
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

/// The file as a URI with one query parameter, for the opening modes only a URI can ask for.
std::string file_uri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += fmt::format("%{:02X}", byte);
        }
    }
    return fmt::format("{}?{}", uri, query);
}

sqlite3* open_connection(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    if (result != SQLITE_OK) {
        // SQLite hands back a handle even when opening fails; it carries the message.
        SqliteError error(result, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result));
        sqlite3_close_v2(db);
        throw error;
    }
    return db;
}

/// Whether a read goes through: a write-ahead file whose index cannot be made opens
/// without complaint and fails at its first read.
bool readable(sqlite3* db) {
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
}

/// Whether the write-ahead journal or its index lie beside the file: a connection is
/// open, or one ended without folding the journal in.
bool has_companions(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::exists(with_suffix(file, "-wal"), ignored) ||
           std::filesystem::exists(with_suffix(file, "-shm"), ignored);
}

sqlite3* open_read_only(const std::filesystem::path& file) {
    sqlite3* db = open_connection(file_uri(file, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    // With companions the file alone is not the whole story: give the first read's error.
    if (readable(db) || has_companions(file)) return db;
    sqlite3_close_v2(db);
    // The folder cannot take the journal's index, and there is none: the file holds every commit.
    return open_connection(file_uri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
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

void SqliteStatement::bind_optional(int index, const std::optional<std::int64_t>& value) {
    if (value) return bind(index, *value);
    check(sqlite3_bind_null(statement_, index));
}

void SqliteStatement::bind_optional(int index, const std::optional<std::string>& text) {
    if (text) return bind(index, std::string_view(*text));
    check(sqlite3_bind_null(statement_, index));
}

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

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, OpenMode mode)
    : db_(mode == OpenMode::read_write ? open_connection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                                       : open_read_only(file)) {}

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

namespace {

void make_ready(SqliteDatabase& db, const OwnTable& table, const char* synchronous_pragma) {
    {
        // Closed before the journal mode changes, which no open read may overlap.
        SqliteStatement check = db.prepare("PRAGMA integrity_check(1)");
        const std::string verdict = check.step() ? check.column_text(0) : std::string("no verdict");
        if (verdict != "ok") throw SqliteError::damaged(fmt::format("integrity check: {}", verdict));
    }
    const bool table_exists = has_own_table(db, table);
    db.execute("PRAGMA journal_mode=WAL");
    db.execute(synchronous_pragma);
    if (table_exists) return;
    // A second copy of the game may be making the same file at this moment: whoever
    // comes second finds the table made, and it must still be ours.
    const std::string create_sql = table.create_sql;
    constexpr std::string_view create_prefix = "CREATE TABLE ";
    db.execute(("CREATE TABLE IF NOT EXISTS " + create_sql.substr(create_prefix.size())).c_str());
    if (!has_own_table(db, table)) throw SqliteError::damaged(fmt::format("table {} could not be made", table.name));
}

}  // namespace

void open_own_table(SqliteDatabase& db, const OwnTable& table, const char* synchronous_pragma) {
    db.set_busy_timeout(busy_timeout_ms);
    // Two copies starting together both want the file to themselves for a moment (the
    // journal switch); SQLite refuses one at once rather than let both wait for each
    // other. Every step can run again, so the one refused tries again shortly.
    constexpr int attempts = 4;
    constexpr auto pause = std::chrono::milliseconds(25);
    for (int attempt = 1;; ++attempt) {
        try {
            make_ready(db, table, synchronous_pragma);
            return;
        } catch (const SqliteError& error) {
            const int primary_code = error.code() & 0xff;
            if ((primary_code != SQLITE_BUSY && primary_code != SQLITE_LOCKED) || attempt == attempts) throw;
        }
        std::this_thread::sleep_for(pause);
    }
}

std::filesystem::path move_damaged_database_aside(const std::filesystem::path& file) {
    const std::filesystem::path aside = free_damaged_name(file);
    std::filesystem::rename(file, aside);
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = with_suffix(file, companion);
        std::error_code missing;
        if (std::filesystem::exists(std::filesystem::symlink_status(from, missing))) {
            std::filesystem::rename(from, with_suffix(aside, companion));
        }
    }
    return aside;
}

}  // namespace platform
