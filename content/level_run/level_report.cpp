/*
 * Writes a LevelReport as JSON text by hand. The lists are joined into strings first, with names
 * and event values quoted by json_string, and then dropped into one template that fixes the order
 * of the keys.
 */
#include "content/level_run/level_report.h"

#include <fmt/format.h>

namespace content {

namespace {

std::string json_string(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        default:
            // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would
            // be negative, count as below 0x20 and be escaped one by one.
            if (static_cast<unsigned char>(c) < 0x20) {
                quoted += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

std::string event_json(const platform::AnalyticsEvent& event) {
    std::string fields;
    for (const auto& [name, value] : event.fields) {
        if (!fields.empty()) fields += ", ";
        fields += json_string(name) + ": " + json_string(value);
    }
    // Doubled braces are fmt's way to print literal ones; an event without fields gets an empty
    // object.
    return fmt::format("{{\"name\": {}, \"fields\": {{{}}}}}", json_string(event.name), fields);
}

}  // namespace

std::string_view outcome_name(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::finished: return "finished";
    case RunOutcome::failed: return "failed";
    case RunOutcome::time_out: return "time-out";
    case RunOutcome::unfinished: break;
    }
    // Reached for unfinished and for a value outside the enum.
    return "unfinished";
}

// Zero-padded to a fixed width: 255 gives 00000000000000ff.
std::string hash_text(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

std::string report_json(const LevelReport& report) {
    std::string checkpoints;
    for (const std::string& name : report.checkpoints) {
        checkpoints += (checkpoints.empty() ? "" : ", ") + json_string(name);
    }
    std::string preferences;
    for (const auto& [key, value] : report.preferences_written) {
        preferences += fmt::format("{}{{\"key\": {}, \"value\": {}}}", preferences.empty() ? "" : ", ",
                                   json_string(key), value);
    }
    std::string events;
    for (const platform::AnalyticsEvent& event : report.events) {
        events += (events.empty() ? "\n    " : ",\n    ") + event_json(event);
    }
    // The hash goes in as a string because many JSON readers hold numbers as doubles, which are
    // exact only up to 2^53. The outcome needs no escaping, as outcome_name returns fixed plain
    // words.
    return fmt::format(R"({{
  "level": {},
  "bike": {},
  "outcome": "{}",
  "level_time": {:.6f},
  "crashes": {},
  "checkpoints": [{}],
  "coins": {},
  "preferences_written": [{}],
  "events": [{}],
  "frames": {},
  "state_hash": "{}"
}})",
                       report.level, report.bike, outcome_name(report.outcome), report.level_time, report.crashes,
                       checkpoints, report.coins, preferences, events, report.frames, hash_text(report.state_hash));
}

}  // namespace content
