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

constexpr const char* insert_sql =
    "INSERT INTO events (run, real_time_us, kind, name, fields) VALUES (?1, ?2, ?3, ?4, ?5) RETURNING sequence";

constexpr const char* select_sql = "SELECT sequence, run, real_time_us, kind, name, fields FROM events ORDER BY sequence";

const OwnTable events_table{"events", create_table_sql};

SqliteStatement prepare_table(SqliteDatabase& db) {
    // Events matter less than progress: WAL with NORMAL syncing may lose the last
    // few events to a power cut, but never stalls a frame on a disk sync.
    open_own_table(db, events_table, "PRAGMA synchronous=NORMAL");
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

std::vector<AnalyticsEvent> read_rows(SqliteDatabase& db) {
    std::vector<AnalyticsEvent> events;
    SqliteStatement select = db.prepare(select_sql);
    while (select.step()) {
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
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace

EventLogFile::EventLogFile(const std::filesystem::path& file) : db_(file), insert_(prepare_table(db_)) {}

std::int64_t EventLogFile::next_run() {
    SqliteStatement select = db_.prepare("SELECT COALESCE(MAX(run), 0) + 1 FROM events");
    return select.step() ? select.column_int64(0) : 1;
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

std::vector<AnalyticsEvent> EventLogFile::read_all() { return read_rows(db_); }

std::vector<AnalyticsEvent> read_event_log_file(const std::filesystem::path& file) {
    // Opening creates a missing file; a reader must leave no empty log behind.
    std::error_code status_error;
    if (!std::filesystem::is_regular_file(file, status_error)) {
        throw std::runtime_error(fmt::format("{} is not an event log file", file.string()));
    }
    SqliteDatabase db(file);
    db.set_busy_timeout(busy_timeout_ms);
    if (!has_own_table(db, events_table)) throw SqliteError::damaged("the file holds no events table");
    return read_rows(db);
}

}  // namespace platform
