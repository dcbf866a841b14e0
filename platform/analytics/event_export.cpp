#include "platform/analytics/event_export.h"

#include <nlohmann/json.hpp>

namespace platform {

std::string event_json_line(const AnalyticsEvent& event) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.fields) fields[key] = value;
    const nlohmann::ordered_json line{
        {"run", event.run},
        {"sequence", event.sequence},
        {"time", event.real_time},
        {"kind", analytics_event_kind_name(event.kind)},
        {"name", event.name},
        {"fields", std::move(fields)},
    };
    // Stored text is not checked as UTF-8: a stray byte becomes U+FFFD rather than stop an export.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform
