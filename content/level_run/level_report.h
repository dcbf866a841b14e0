#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analytics/analytics_event.h"

namespace content {

/// How a level run ended.
enum class RunOutcome { finished, failed, time_out, unfinished };

/// "finished", "failed", "time-out", "unfinished".
std::string_view outcome_name(RunOutcome outcome);

/// What a headless level run came to: what `nocturne-run` prints.
struct LevelReport {
    int level = 0;
    int bike = 0;
    RunOutcome outcome = RunOutcome::unfinished;
    /// Seconds the level clock ran until the outcome (a pause stops it).
    double level_time = 0.0;
    int crashes = 0;
    /// The checkpoints the rider took, by object name, in the order taken.
    std::vector<std::string> checkpoints;
    /// Coins the run added to the balance.
    int coins = 0;
    /// Every write to the preferences store, in order.
    std::vector<std::pair<std::string, int>> preferences_written;
    /// The analytics events the run sent, in order.
    std::vector<platform::AnalyticsEvent> events;
    /// FNV-1a over every rigid body's name, position, rotation and velocities, bit for bit, at the end.
    std::uint64_t state_hash = 0;
    std::uint64_t frames = 0;
};

/// The report as one JSON object (the hash as 16 hex digits, the time to the microsecond).
std::string report_json(const LevelReport& report);

/// The state hash as it appears in a report: 16 lower-case hex digits.
std::string hash_text(std::uint64_t hash);

}  // namespace content
