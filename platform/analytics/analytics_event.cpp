/*
 * Maps the event enums to the fixed texts that are stored and exported, and maps a kind's text
 * back to its enum value.
 */
#include "platform/analytics/analytics_event.h"

namespace platform {

std::string_view analytics_event_kind_name(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::custom: return "custom";
        case AnalyticsEventKind::progression: return "progression";
        case AnalyticsEventKind::advert: return "advert";
    }
    // Reached only by a value outside the enum; the reverse lookup turns this text into nullopt.
    return "unknown";
}

std::optional<AnalyticsEventKind> analytics_event_kind_from_name(std::string_view name) {
    // A kind added to the enum must join this list too, or stored rows of that kind are refused as
    // unknown when read back.
    for (AnalyticsEventKind kind :
         {AnalyticsEventKind::custom, AnalyticsEventKind::progression, AnalyticsEventKind::advert}) {
        if (analytics_event_kind_name(kind) == name) return kind;
    }
    return std::nullopt;
}

std::string_view progression_status_name(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::started: return "started";
        case ProgressionStatus::completed: return "completed";
        case ProgressionStatus::failed: return "failed";
    }
    return "unknown";
}

std::string_view ad_event_type_name(AdEventType type) {
    switch (type) {
        case AdEventType::interstitial: return "interstitial";
        case AdEventType::reward: return "reward";
    }
    return "unknown";
}

}  // namespace platform
