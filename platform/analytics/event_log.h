#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "platform/analytics/analytics_event.h"
#include "platform/recent_list.h"

namespace platform {

class EventLogFile;

/// Name of the event log file inside the data directory.
inline constexpr std::string_view event_log_file_name = "analytics_events.db";

/// The analytics events of the app in the order they were sent, kept in SQLite:
/// the newest kept_events of them, each run timed by the wall clock at its start.
/// The latest events of the current run are also kept in memory (recent_events
/// of them at least) for tests and tools.
/// Main thread only; the log must outlive it.
class EventLog {
public:
    /// Opens (or creates) the file and its folder. A damaged file is moved aside
    /// with an error line naming both paths and a fresh log started; when no file
    /// can be used the events of this run stay in memory. Never throws for a bad file.
    /// How many of this run's latest events stay in memory at least: a few levels' worth.
    static constexpr std::size_t recent_events = 256;
    /// How many events the file keeps: the oldest beyond these go at start-up, so the
    /// start-up check of the file stays short (about 20 MB, a few hundredths of a second).
    static constexpr std::int64_t kept_events = 250'000;

    static std::unique_ptr<EventLog> open_file(const std::filesystem::path& file, engine::Log& log);
    static std::unique_ptr<EventLog> in_memory(engine::Log& log);

    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog();

    std::int64_t run() const { return run_; }
    /// Stores the event with this run and the next sequence number. A failed
    /// disk write is logged once and the event still joins this run's list.
    const AnalyticsEvent& append(AnalyticsEventKind kind, std::string name, EventFields fields, double real_time);
    /// This run's latest events, in order.
    const std::vector<AnalyticsEvent>& this_run() const { return this_run_.items(); }

private:
    EventLog(engine::Log& log, std::unique_ptr<EventLogFile> file, std::int64_t run);

    engine::Log& log_;
    std::unique_ptr<EventLogFile> file_;  // null when the events stay in memory
    std::int64_t run_;
    bool write_failure_logged_ = false;
    RecentList<AnalyticsEvent> this_run_{recent_events};
    std::int64_t last_sequence_ = 0;
};

}  // namespace platform
