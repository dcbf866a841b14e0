#pragma once

#include <string>

#include "platform/analytics/analytics_event.h"

namespace platform {

/// One event as a line of JSON, without the newline:
/// {"run":1,"sequence":4,"time":12.5,"kind":"custom","name":"Level","fields":{"Number":"1","Status":"Started"}}
/// The fields keep their order; a byte that is not UTF-8 is written as U+FFFD.
std::string event_json_line(const AnalyticsEvent& event);

}  // namespace platform
