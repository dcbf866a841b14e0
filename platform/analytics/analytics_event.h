#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class AnalyticsEventKind { custom, progression, advert };
enum class ProgressionStatus { started, completed, failed };
enum class AdEventType { interstitial, reward };

/// "custom", "progression", "advert": as stored and exported.
std::string_view analytics_event_kind_name(AnalyticsEventKind kind);
std::optional<AnalyticsEventKind> analytics_event_kind_from_name(std::string_view name);
/// "started", "completed", "failed".
std::string_view progression_status_name(ProgressionStatus status);
/// "interstitial", "reward".
std::string_view ad_event_type_name(AdEventType type);

/// Text keys and values in the order they were given.
using EventFields = std::vector<std::pair<std::string, std::string>>;

/// One event as the analytics SDK stores it. `name` is the custom event's
/// name, the progression status or the advert type. `fields` holds a custom
/// event's parameters; a progression event's texts under "progression01" to
/// "progression03"; an advert event's "location", "identifier" and "provider".
struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::custom;
    std::string name;
    EventFields fields;
    /// Which run of the app sent it (1 for the first run that used this log).
    std::int64_t run = 0;
    /// Its place in the log, counting up across runs.
    std::int64_t sequence = 0;
    /// Real seconds since the app started, to the microsecond.
    double real_time = 0.0;
};

}  // namespace platform
