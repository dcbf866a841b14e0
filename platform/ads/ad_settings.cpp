/*
 * Turns the settings JSON into AdSettings by starting from the defaults and overwriting only what
 * passes its check. load_ad_settings() reads the file and hands its text to parse_ad_settings(),
 * which runs read_network() for each of the two sections. There a FieldReader checks the known
 * fields one at a time, and names nobody asked for are reported afterwards. A bad field goes to
 * the log and does not stop the others from being read.
 */
#include "platform/ads/ad_settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/outside_json.h"

namespace platform {

namespace {

using nlohmann::json;

/// Reads one network's object field by field; a bad field is logged and its default kept.
class FieldReader {
public:
    // The reader keeps a reference to the object and views of both names, so all of them must
    // outlive it. read_network() uses it within a single call.
    FieldReader(const json& object, std::string_view source, std::string_view section, engine::Log& log)
        : object_(object), source_(source), section_(section), log_(log) {}

    // Both bounds are allowed, and a JSON integer counts as a number too, so a fill rate written
    // as 1 is accepted.
    void number(const char* field, double min, double max, double& target) const {
        const json* value = find(field);
        if (value == nullptr) return;
        // The type test must come first, since get<double>() throws on a text or an object.
        if (!value->is_number() || value->get<double>() < min || value->get<double>() > max) {
            refuse(field, fmt::format("must be a number from {} to {}", min, max));
            return;
        }
        target = value->get<double>();
    }

    void whole_number(const char* field, long long& target) const {
        const json* value = find(field);
        if (value == nullptr) return;
        // A value such as 1500.0 is refused, because JSON with a decimal point is not an integer
        // here. A number too large for long long is refused as well: 18446744073709551615 converts
        // to -1 and fails the second test.
        if (!value->is_number_integer() || value->get<long long>() < 0) {
            refuse(field, "must be a whole number of at least 0");
            return;
        }
        target = value->get<long long>();
    }

    void boolean(const char* field, bool& target) const {
        const json* value = find(field);
        if (value == nullptr) return;
        if (!value->is_boolean()) {
            refuse(field, "must be true or false");
            return;
        }
        target = value->get<bool>();
    }

    void text(const char* field, std::string& target) const {
        const json* value = find(field);
        if (value == nullptr) return;
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            refuse(field, "must be a non-empty text");
            return;
        }
        target = value->get<std::string>();
    }

    // The list is taken whole or not at all. An empty list is valid and replaces the default
    // entries.
    void text_list(const char* field, std::vector<std::string>& target) const {
        const json* value = find(field);
        if (value == nullptr) return;
        std::vector<std::string> read;
        if (value->is_array()) {
            for (const json& item : *value) {
                if (!item.is_string()) break;
                read.push_back(item.get<std::string>());
            }
        }
        // An item that is not a text ends the loop early, so the sizes differ: ["a", 3, "b"]
        // leaves one text read out of three and is refused.
        if (!value->is_array() || read.size() != value->size()) {
            refuse(field, "must be a list of texts");
            return;
        }
        target = std::move(read);
    }

    // Unlike text_list(), this judges entry by entry: a bad count is logged and skipped while the
    // good ones beside it are kept.
    void counts(const char* field, std::map<std::string, int, std::less<>>& target) const {
        const json* value = find(field);
        if (value == nullptr) return;
        if (!value->is_object()) {
            refuse(field, "must map names to whole numbers of at least 0");
            return;
        }
        for (const auto& [name, count] : value->items()) {
            // The range is checked as long long before the value is narrowed to int, so a huge
            // count cannot wrap into a small one.
            if (!count.is_number_integer() || count.get<long long>() < 0 || count.get<long long>() > 1000000) {
                refuse(fmt::format("{}.{}", field, excerpt(name)), "must be a whole number from 0 to 1000000");
                continue;
            }
            target[name] = count.get<int>();
        }
    }

private:
    // An absent field gives null and keeps its default silently. A field written as JSON null is
    // found, and then refused by the caller's type check.
    const json* find(const char* field) const {
        const auto it = object_.find(field);
        return it == object_.end() ? nullptr : &*it;
    }

    // A typical line names the file, then "field 'primary.platform_supported' must be true or
    // false; keeping the default".
    void refuse(std::string_view field, std::string_view problem) const {
        log_.error(fmt::format("Ad settings {}: field '{}.{}' {}; keeping the default", source_, section_, field,
                               problem));
    }

    const json& object_;
    std::string_view source_;
    std::string_view section_;
    engine::Log& log_;
};

/// A misspelt field would otherwise leave its default without a word.
void report_unknown_fields(const json& object, std::initializer_list<std::string_view> known, std::string_view prefix,
                           std::string_view source, engine::Log& log) {
    // This only logs; the settings are not touched.
    for (const auto& [key, value] : object.items()) {
        bool listed = false;
        for (const std::string_view name : known) listed = listed || key == name;
        if (listed) continue;
        log.error(fmt::format("Ad settings {}: field '{}{}' is unknown and ignored", source, prefix, excerpt(key)));
    }
}

void read_network(const json& root, const char* section, std::string_view source, engine::Log& log,
                  AdNetworkSettings& settings) {
    const auto it = root.find(section);
    // A missing section is no error and leaves that network on its defaults.
    if (it == root.end()) return;
    if (!it->is_object()) {
        log.error(fmt::format("Ad settings {}: field '{}' must be an object; keeping the defaults", source, section));
        return;
    }
    const FieldReader read(*it, source, section, log);
    read.number("fill_rate", 0.0, 1.0, settings.fill_rate);
    // An hour is far past any latency worth simulating; larger values are typing mistakes.
    constexpr double longest_wait_seconds = 3600.0;
    read.number("load_latency_seconds", 0.0, longest_wait_seconds, settings.load_latency_seconds);
    read.number("initialization_seconds", 0.0, longest_wait_seconds, settings.initialization_seconds);
    read.number("reward_seconds", 0.0, longest_wait_seconds, settings.reward_seconds);
    read.whole_number("paid_value_micros", settings.paid_value_micros);
    read.text("currency_code", settings.currency_code);
    read.boolean("initialization_fails", settings.initialization_fails);
    read.boolean("platform_supported", settings.platform_supported);
    read.text_list("rewarded_placements", settings.rewarded_placements);
    read.counts("load_failures", settings.load_failures);
    read.counts("show_failures", settings.show_failures);
    // This list must match the reads above. A field that is read but not listed would take effect
    // and still be logged as ignored.
    report_unknown_fields(*it,
                          {"fill_rate", "load_latency_seconds", "initialization_seconds", "reward_seconds",
                           "paid_value_micros", "currency_code", "initialization_fails", "platform_supported",
                           "rewarded_placements", "load_failures", "show_failures"},
                          fmt::format("{}.", section), source, log);
}

}  // namespace

// Text that is not JSON, or whose top level is not an object, gives the defaults for both
// networks. Past those checks each section stands alone, so errors in one do not affect the other.
AdSettings parse_ad_settings(std::string_view json_text, std::string_view source_name, engine::Log& log) {
    AdSettings settings;
    std::variant<json, JsonProblem> parsed = parse_outside_json(json_text);
    if (const JsonProblem* problem = std::get_if<JsonProblem>(&parsed)) {
        log.error(fmt::format("Ad settings {} is not valid JSON ({}); using the defaults", source_name,
                              describe(*problem)));
        return settings;
    }
    // The problem case has returned above, so the variant holds the JSON here. `root` refers into
    // `parsed`, which must live until the last read.
    const json& root = std::get<json>(parsed);
    if (!root.is_object()) {
        log.error(fmt::format("Ad settings {}: the top level must be an object; using the defaults", source_name));
        return settings;
    }
    read_network(root, "primary", source_name, log, settings.primary);
    read_network(root, "secondary", source_name, log, settings.secondary);
    report_unknown_fields(root, {"primary", "secondary"}, "", source_name, log);
    return settings;
}

AdSettings load_ad_settings(const std::filesystem::path& file, engine::Log& log) {
    // The overload with an error code reports trouble through the status instead of throwing.
    std::error_code status_error;
    const std::filesystem::file_status status = std::filesystem::status(file, status_error);
    if (!std::filesystem::exists(status)) return {};
    std::ifstream in(file, std::ios::binary);
    // A directory of this name exists and on some platforms even opens as a stream, so being open
    // is not enough.
    if (!std::filesystem::is_regular_file(status) || !in.is_open()) {
        log.error(fmt::format("Ad settings {} could not be read; using the defaults", file.string()));
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse_ad_settings(text.str(), file.string(), log);
}

}  // namespace platform
