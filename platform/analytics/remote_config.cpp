/*
 * Turns a JSON object of text values into a key-to-value map. The two factory functions fix where
 * the text comes from, a path opened again at each read or a string held in the object. read()
 * fetches the text, parses it, checks that the top level is an object and copies its string
 * entries. Trouble with the whole text gives an empty map, while a wrong entry costs just that
 * entry.
 */
#include "platform/analytics/remote_config.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/outside_json.h"

namespace platform {

namespace {

std::optional<std::string> read_file_text(const std::filesystem::path& path, std::string_view name, engine::Log& log) {
    std::error_code status_error;
    const std::filesystem::file_status status = std::filesystem::status(path, status_error);
    // A missing file returns before any logging, so having no remote configuration is not an
    // error.
    if (!std::filesystem::exists(status)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // The type is checked as well as the stream, because on some platforms a directory opens as a
    // stream and fails later, on reading.
    if (!std::filesystem::is_regular_file(status) || !in.is_open()) {
        log.error(fmt::format("Remote configuration {} could not be read; every key keeps its default", name));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

RemoteConfigSource::RemoteConfigSource(std::filesystem::path path, std::string json_text, std::string name,
                                       bool from_file)
    : path_(std::move(path)), json_text_(std::move(json_text)), name_(std::move(name)), from_file_(from_file) {}

RemoteConfigSource RemoteConfigSource::file(std::filesystem::path path) {
    // Taken before the move below, which leaves path without a dependable value.
    std::string name = path.string();
    return RemoteConfigSource(std::move(path), {}, std::move(name), true);
}

RemoteConfigSource RemoteConfigSource::text(std::string json_text, std::string name) {
    return RemoteConfigSource({}, std::move(json_text), std::move(name), false);
}

RemoteValues RemoteConfigSource::read(engine::Log& log) const {
    std::optional<std::string> text = from_file_ ? read_file_text(path_, name_, log) : json_text_;
    if (!text) return {};
    std::variant<nlohmann::json, JsonProblem> parsed = parse_outside_json(*text);
    if (const JsonProblem* problem = std::get_if<JsonProblem>(&parsed)) {
        log.error(fmt::format("Remote configuration {} is not valid JSON ({}); every key keeps its default", name_,
                              describe(*problem)));
        return {};
    }
    const nlohmann::json& root = std::get<nlohmann::json>(parsed);
    if (!root.is_object()) {
        log.error(fmt::format("Remote configuration {}: the top level must be an object; every key keeps its default",
                              name_));
        return {};
    }
    RemoteValues values;
    for (const auto& [key, value] : root.items()) {
        // For example, {"a": "1", "b": 2} yields a map holding just a, and b is logged.
        if (!value.is_string()) {
            log.error(fmt::format("Remote configuration {}: field '{}' must be a text; it keeps its default", name_,
                                  excerpt(key)));
            continue;
        }
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

}  // namespace platform
