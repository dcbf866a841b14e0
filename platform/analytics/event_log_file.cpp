#include "platform/analytics/event_log_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

constexpr double microseconds_per_second = 1e6;

// Times are whole microseconds: exact to store and to compare. Fields are a JSON
// list of [key, value] pairs, which keeps the order the game gave them.
constexpr const char* create_table_sql =
    "CREATE TABLE events ("
    "sequence INTEGER PRIMARY KEY AUTOINCREMENT, "
    "run INTEGER NOT NULL, "
    "real_time_us INTEGER NOT NULL, "
    "kind TEXT NOT NULL, "
    "name TEXT NOT NULL, "
    "fields TEXT NOT NULL"
    ") STRICT";

// When each run started, so an export can place events in time: an event was logged
// at its run's start plus its real time.
constexpr const char* create_runs_sql = "CREATE TABLE runs (run INTEGER PRIMARY KEY, started_at_us INTEGER NOT NULL) STRICT";

constexpr const char* insert_sql =
    "INSERT INTO events (run, real_time_us, kind, name, fields) VALUES (?1, ?2, ?3, ?4, ?5) RETURNING sequence";

// ?1 run, ?2 name, ?3 since, ?4 until; a NULL filter lets everything through.
constexpr const char* select_sql =
    "SELECT e.sequence, e.run, e.real_time_us, e.kind, e.name, e.fields FROM events e "
    "LEFT JOIN runs r ON r.run = e.run "
    "WHERE (?1 IS NULL OR e.run = ?1) AND (?2 IS NULL OR e.name = ?2) "
    "AND (?3 IS NULL OR r.started_at_us + e.real_time_us >= ?3) "
    "AND (?4 IS NULL OR r.started_at_us + e.real_time_us < ?4) "
    "ORDER BY e.sequence";

const OwnTable events_table{"events", create_table_sql};
const OwnTable runs_table{"runs", create_runs_sql};

SqliteStatement prepare_table(SqliteDatabase& db) {
    // Events matter less than progress: WAL with NORMAL syncing may lose the last
    // few events to a power cut, but never stalls a frame on a disk sync.
    open_own_table(db, events_table, "PRAGMA synchronous=NORMAL");
    db.execute("CREATE TABLE IF NOT EXISTS runs (run INTEGER PRIMARY KEY, started_at_us INTEGER NOT NULL) STRICT");
    if (!has_own_table(db, runs_table)) throw SqliteError::damaged("table runs could not be made");
    // Finding the latest run at start-up and one run for an export walk this, not the whole log.
    db.execute("CREATE INDEX IF NOT EXISTS events_by_run ON events (run)");
    return db.prepare(insert_sql);
}

std::string encode_fields(const EventFields& fields) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : fields) list.push_back({key, value});
    return list.dump();
}

EventFields decode_fields(const std::string& text, std::int64_t sequence) {
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    EventFields fields;
    const auto refuse = [sequence] {
        return std::runtime_error(fmt::format("event {}: its fields are not a list of [key, value] texts", sequence));
    };
    if (!list.is_array()) throw refuse();
    for (const nlohmann::json& pair : list) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) throw refuse();
        fields.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return fields;
}

AnalyticsEvent read_row(const SqliteStatement& select) {
    AnalyticsEvent event;
    event.sequence = select.column_int64(0);
    event.run = select.column_int64(1);
    event.real_time = static_cast<double>(select.column_int64(2)) / microseconds_per_second;
    const std::string kind = select.column_text(3);
    const std::optional<AnalyticsEventKind> known = analytics_event_kind_from_name(kind);
    if (!known) throw std::runtime_error(fmt::format("event {}: unknown kind '{}'", event.sequence, kind));
    event.kind = *known;
    event.name = select.column_text(4);
    event.fields = decode_fields(select.column_text(5), event.sequence);
    return event;
}

}  // namespace

EventLogFile::EventLogFile(const std::filesystem::path& file) : db_(file), insert_(prepare_table(db_)) {}

std::int64_t EventLogFile::start_run(std::int64_t started_at_unix_us) {
    // One transaction from the look to the booking: a second copy starting now waits for it.
    db_.execute("BEGIN IMMEDIATE");
    try {
        SqliteStatement book = db_.prepare(
            "INSERT INTO runs (run, started_at_us) VALUES ("
            "MAX((SELECT COALESCE(MAX(run), 0) FROM events), (SELECT COALESCE(MAX(run), 0) FROM runs)) + 1, ?1) "
            "RETURNING run");
        book.bind(1, started_at_unix_us);
        const std::int64_t run = book.step() ? book.column_int64(0) : 1;
        book.reset();
        db_.execute("COMMIT");
        return run;
    } catch (const SqliteError&) {
        db_.execute("ROLLBACK");
        throw;
    }
}

std::int64_t EventLogFile::keep_newest(std::int64_t kept) {
    SqliteStatement prune = db_.prepare(
        "DELETE FROM events WHERE sequence <= (SELECT COALESCE(MAX(sequence), 0) FROM events) - ?1 RETURNING 1");
    prune.bind(1, kept);
    std::int64_t dropped = 0;
    while (prune.step()) ++dropped;
    return dropped;
}

std::int64_t EventLogFile::append(const AnalyticsEvent& event) {
    insert_.bind(1, event.run);
    insert_.bind(2, static_cast<std::int64_t>(std::llround(event.real_time * microseconds_per_second)));
    insert_.bind(3, analytics_event_kind_name(event.kind));
    insert_.bind(4, event.name);
    insert_.bind(5, encode_fields(event.fields));
    // The row is stored by the first step, which also returns its sequence number.
    const bool returned = insert_.step();
    const std::int64_t sequence = returned ? insert_.column_int64(0) : 0;
    insert_.reset();
    return sequence;
}

void read_event_log_file(const std::filesystem::path& file, const EventFilter& filter,
                         const std::function<void(const AnalyticsEvent&)>& on_event,
                         const std::function<void(const BadEventRow&)>& on_bad_row) {
    // Opening creates a missing file; a reader must leave no empty log behind.
    std::error_code status_error;
    if (!std::filesystem::is_regular_file(file, status_error)) {
        throw std::runtime_error(fmt::format("{} is not an event log file", file.string()));
    }
    SqliteDatabase db(file, OpenMode::read_only);
    db.set_busy_timeout(busy_timeout_ms);
    if (!has_own_table(db, events_table)) throw SqliteError::damaged("the file holds no events table");
    // A log written before runs were timed has no runs table: every run's start is unknown.
    const bool timed = has_own_table(db, runs_table);
    SqliteStatement select = db.prepare(timed ? select_sql
                                              : "SELECT sequence, run, real_time_us, kind, name, fields FROM events "
                                                "WHERE (?1 IS NULL OR run = ?1) AND (?2 IS NULL OR name = ?2) "
                                                "AND ?3 IS NULL AND ?4 IS NULL ORDER BY sequence");
    select.bind_optional(1, filter.run);
    select.bind_optional(2, filter.name);
    select.bind_optional(3, filter.since_unix_us);
    select.bind_optional(4, filter.until_unix_us);
    while (select.step()) {
        std::optional<AnalyticsEvent> event;
        try {
            event = read_row(select);
        } catch (const std::runtime_error& error) {
            on_bad_row({select.column_int64(0), error.what()});
            continue;
        }
        on_event(*event);
    }
}

std::vector<AnalyticsEvent> read_event_log_file(const std::filesystem::path& file) {
    std::vector<AnalyticsEvent> events;
    read_event_log_file(
        file, {}, [&events](const AnalyticsEvent& event) { events.push_back(event); },
        [](const BadEventRow& row) { throw std::runtime_error(row.problem); });
    return events;
}

}  // namespace platform
