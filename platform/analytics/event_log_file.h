#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_event.h"
#include "platform/sqlite_database.h"

namespace platform {

/// The events table inside one SQLite file, with a table of runs and when each
/// started. Every call throws SqliteError on failure; SqliteError::means_damaged_file()
/// tells a bad file from bad surroundings.
class EventLogFile {
public:
    /// Opens or creates the file and checks its integrity and schema.
    explicit EventLogFile(const std::filesystem::path& file);

    /// Books the next run (one more than any stored, 1 for a new file) as started at
    /// the given wall-clock time, in microseconds since 1970 UTC; a second copy of the
    /// game starting at the same moment books another.
    std::int64_t start_run(std::int64_t started_at_unix_us);
    /// Drops the oldest events beyond the newest `kept`; returns how many went.
    std::int64_t keep_newest(std::int64_t kept);
    /// Stores the event and returns its sequence number.
    std::int64_t append(const AnalyticsEvent& event);

private:
    SqliteDatabase db_;
    SqliteStatement insert_;
};

/// Which stored events to read; a filter left empty lets every event through.
struct EventFilter {
    std::optional<std::int64_t> run;
    std::optional<std::string> name;
    /// Logged at or after this wall-clock time, in microseconds since 1970 UTC: the
    /// run's start plus the event's real time. Events of runs without a start time
    /// (logs from before runs were timed) pass no time filter.
    std::optional<std::int64_t> since_unix_us;
    /// Logged before this time.
    std::optional<std::int64_t> until_unix_us;
};

/// A stored row that cannot be read back, and why.
struct BadEventRow {
    std::int64_t sequence = 0;
    std::string problem;
};

/// Reads an existing log oldest first, one row at a time and without changing the
/// file: `on_event` for each event that passes the filter, `on_bad_row` for each row
/// that cannot be read back (the rows after it still come). Throws std::runtime_error
/// for a missing file, SqliteError for a file SQLite refuses or one without our table.
void read_event_log_file(const std::filesystem::path& file, const EventFilter& filter,
                         const std::function<void(const AnalyticsEvent&)>& on_event,
                         const std::function<void(const BadEventRow&)>& on_bad_row);

/// Every event of an existing log, for tests; throws std::runtime_error at a bad row.
std::vector<AnalyticsEvent> read_event_log_file(const std::filesystem::path& file);

}  // namespace platform
