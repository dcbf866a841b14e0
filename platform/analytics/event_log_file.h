#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/analytics/analytics_event.h"
#include "platform/sqlite_database.h"

namespace platform {

/// The events table inside one SQLite file. Every call throws SqliteError on
/// failure; SqliteError::means_damaged_file() tells a bad file from bad surroundings.
class EventLogFile {
public:
    /// Opens or creates the file and checks its integrity and schema.
    explicit EventLogFile(const std::filesystem::path& file);

    /// One more than the highest run stored (1 for a new file).
    std::int64_t next_run();
    /// Stores the event and returns its sequence number.
    std::int64_t append(const AnalyticsEvent& event);
    std::vector<AnalyticsEvent> read_all();

private:
    SqliteDatabase db_;
    SqliteStatement insert_;
};

/// Reads every event of an existing log without changing it. Throws SqliteError
/// for a file SQLite refuses or one without our table, std::runtime_error for a
/// row it cannot read back.
std::vector<AnalyticsEvent> read_event_log_file(const std::filesystem::path& file);

}  // namespace platform
