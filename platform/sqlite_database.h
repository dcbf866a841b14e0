#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A thin owner of one SQLite connection and its prepared statements, for the
// platform's own stores. Only platform sources include this header, so no SQLite
// type reaches the game.
struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// A failed SQLite call, with SQLite's result code and message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);

    /// For contents that SQLite accepted but the caller found unusable.
    static SqliteError damaged(const std::string& message);

    int code() const { return code_; }

    /// True when the file itself is at fault (not a database, corrupt, foreign
    /// schema), false when the surroundings are (locked, read-only, disk full, no
    /// memory): only a damaged file may be replaced.
    bool means_damaged_file() const;

private:
    int code_;
};

/// One prepared statement; reset after every run so it can be run again.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    /// Parameters count from 1, as in the SQL text.
    void bind(int index, std::string_view text);
    void bind(int index, std::int64_t value);
    /// An absent value binds SQL NULL.
    void bind_optional(int index, const std::optional<std::int64_t>& value);
    void bind_optional(int index, const std::optional<std::string>& text);

    /// Runs to the next row; false when the statement is done.
    bool step();
    /// Makes the statement ready to run again with new parameters.
    void reset();

    std::string column_text(int index) const;
    std::int64_t column_int64(int index) const;

private:
    void check(int result) const;

    sqlite3* db_;
    sqlite3_stmt* statement_;
};

enum class OpenMode {
    /// Opens the file for writes, creating it when missing.
    read_write,
    /// Opens an existing file for reads only, even in a folder that cannot be written:
    /// where SQLite cannot make the write-ahead journal's index, the file is read as it
    /// stands (a clean shutdown leaves every commit in it).
    read_only,
};

class SqliteDatabase {
public:
    /// Opens the file. Throws SqliteError.
    explicit SqliteDatabase(const std::filesystem::path& file, OpenMode mode = OpenMode::read_write);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    /// Runs SQL text without parameters (schema and pragmas only).
    void execute(const char* sql);
    /// A prepared statement; SQLite is told it may be kept and run many times.
    SqliteStatement prepare(std::string_view sql);
    /// How long a call waits for another connection's lock before failing with "busy".
    void set_busy_timeout(int milliseconds);

private:
    sqlite3* db_ = nullptr;
};

/// Another connection (a tool reading a file) holds a lock for a few milliseconds
/// at most; waiting longer than 0.25 s would stall the game visibly.
inline constexpr int busy_timeout_ms = 250;

/// One table of ours in a file: its name and the exact statement that creates it.
struct OwnTable {
    std::string_view name;
    const char* create_sql;
};

/// Whether the file holds the table; one laid out differently is damage (SqliteError::damaged).
bool has_own_table(SqliteDatabase& db, const OwnTable& table);

/// Makes a file ready for writes to one table of ours. The integrity and layout checks
/// come first, so a damaged file is kept as found; then the write-ahead journal with
/// `synchronous_pragma` ("PRAGMA synchronous=FULL" or "=NORMAL"), and the table made
/// when it is missing. Throws SqliteError.
void open_own_table(SqliteDatabase& db, const OwnTable& table, const char* synchronous_pragma);

/// Renames a damaged database file to "<file>.damaged" (or "<file>.damaged-N" when
/// that is taken) so a fresh database can start at the same path. Its write-ahead
/// journal and index ("-wal", "-shm") go with it under the new name: commits that
/// live only in the journal stay readable beside the copy, and a fresh database
/// never picks up a stranger's journal. Call it once no connection is open. Returns
/// the new path; throws std::filesystem::filesystem_error.
std::filesystem::path move_damaged_database_aside(const std::filesystem::path& file);

}  // namespace platform
