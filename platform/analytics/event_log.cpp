/*
 * Keeps analytics events in a database file plus a list in memory, falling back to memory alone
 * when the file cannot be used. open_file() opens or replaces the file, prunes it and books a run
 * number before it builds the log. append() then stamps each event with that run, tries the file
 * if there is one, and adds the event to the list either way.
 */
#include "platform/analytics/event_log.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>

#include "platform/analytics/event_log_file.h"

namespace platform {

namespace {

constexpr std::string_view memory_only = "keeping this run's events in memory";

// Null tells open_file() to fall back to memory. The fresh file gets a single try: if it fails as
// well, nothing more is moved aside.
std::unique_ptr<EventLogFile> open_fresh_after_damage(const std::filesystem::path& path, std::string_view damage,
                                                      engine::Log& log) {
    std::filesystem::path aside;
    try {
        aside = move_damaged_database_aside(path);
    } catch (const std::filesystem::filesystem_error& error) {
        log.error(fmt::format("Event log {} is damaged ({}) and could not be moved aside ({}); {}", path.string(),
                              damage, error.code().message(), memory_only));
        return nullptr;
    }
    log.error(fmt::format("Event log {} is damaged ({}); moved it to {} and started a fresh log", path.string(),
                          damage, aside.string()));
    try {
        return std::make_unique<EventLogFile>(path);
    } catch (const SqliteError& error) {
        log.error(fmt::format("Could not start a fresh event log at {} ({}); {}", path.string(), error.what(),
                              memory_only));
        return nullptr;
    }
}

std::unique_ptr<EventLogFile> open_or_start_fresh(const std::filesystem::path& path, engine::Log& log) {
    std::error_code folder_error;
    // A bare file name has no folder to create. The error code overload reports failure without
    // throwing, and a folder that already exists is no error.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folder_error);
    if (folder_error) {
        log.error(fmt::format("Could not create the folder of event log {} ({}); {}", path.string(),
                              folder_error.message(), memory_only));
        return nullptr;
    }
    try {
        return std::make_unique<EventLogFile>(path);
    } catch (const SqliteError& error) {
        // Only damage leads to a fresh start; after any other error the file stays where it is,
        // with its events.
        if (error.means_damaged_file()) return open_fresh_after_damage(path, error.what(), log);
        log.error(fmt::format("Could not open event log {} ({}); {}", path.string(), error.what(), memory_only));
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<EventLog> EventLog::open_file(const std::filesystem::path& file, engine::Log& log) {
    std::unique_ptr<EventLogFile> opened = open_or_start_fresh(file, log);
    if (!opened) return in_memory(log);
    std::int64_t run = 1;
    try {
        // Pruning goes by sequence number: with 250010 as the highest, numbers up to 10 are
        // deleted.
        const std::int64_t dropped = opened->keep_newest(kept_events);
        if (dropped > 0) {
            log.info(fmt::format("Event log {}: dropped the {} oldest events, keeping the newest {}", file.string(),
                                 dropped, kept_events));
        }
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // Wall clock time since the epoch, because event times count from the start of the app and
        // need a base that can be compared across runs.
        run = opened->start_run(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    } catch (const SqliteError& error) {
        log.error(fmt::format("Could not read event log {} ({}); {}", file.string(), error.what(), memory_only));
        // Without a booked run number the events could not be told apart from another run's, so
        // the opened file is given up and the log in memory counts as run 1.
        return in_memory(log);
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<EventLog>(new EventLog(log, std::move(opened), run));
}

std::unique_ptr<EventLog> EventLog::in_memory(engine::Log& log) {
    return std::unique_ptr<EventLog>(new EventLog(log, nullptr, 1));
}

EventLog::EventLog(engine::Log& log, std::unique_ptr<EventLogFile> file, std::int64_t run)
    : log_(log), file_(std::move(file)), run_(run) {}

// Defined here because deleting the EventLogFile needs its complete type, which the header only
// declares.
EventLog::~EventLog() = default;

const AnalyticsEvent& EventLog::append(AnalyticsEventKind kind, std::string name, EventFields fields,
                                       double real_time) {
    AnalyticsEvent event{kind, std::move(name), std::move(fields), run_, 0, real_time};
    if (file_) {
        try {
            event.sequence = file_->append(event);
        } catch (const SqliteError& error) {
            // The flag silences only the repeated message; the next event still tries the file.
            if (!write_failure_logged_) {
                log_.error(fmt::format("Could not store an analytics event ({}); {}", error.what(), memory_only));
                write_failure_logged_ = true;
            }
        }
    }
    // Zero means the file gave no number, as it is absent or the write failed. Counting on from
    // the last event gives 1 for the first event in memory, or 42 when a write fails after event
    // 41.
    if (event.sequence == 0) event.sequence = last_sequence_ + 1;
    last_sequence_ = event.sequence;
    return this_run_.add(std::move(event));
}

}  // namespace platform
