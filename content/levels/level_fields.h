#pragma once

// Reading a level file's JSON field by field, for the loader's readers: every
// refusal names the field as a path into the file ("pieces[4].height").

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "platform/outside_json.h"

namespace content::level_fields {

using nlohmann::json;

/// A field the file gets wrong. Thrown inside the parser only; parse_level turns it into the message.
struct Refusal {
    std::string field;
    std::string problem;
};

[[noreturn]] inline void refuse(std::string field, std::string problem) { throw Refusal{std::move(field), std::move(problem)}; }

// Beyond these a value is a typing mistake: the longest level is about 1.2 km, and a level timer runs minutes.
constexpr double farthest = 10000.0;
constexpr double longest_time = 3600.0;

/// One JSON object of the file, read field by field; `path` names it in messages ("pieces[4]").
class Fields {
public:
    Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) refuse(path_, "must be an object");
    }

    std::string path(std::string_view key) const {
        return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
    }
    bool has(std::string_view key) const { return object_.contains(key); }

    /// Refuses any field not in `known`.
    void allow_only(std::initializer_list<std::string_view> known) const {
        for (const auto& [key, value] : object_.items()) {
            bool listed = false;
            for (const std::string_view name : known) listed = listed || key == name;
            if (!listed) refuse(path(platform::excerpt(key)), "unknown field");
        }
    }

    const json& required(std::string_view key) const {
        const auto it = object_.find(key);
        if (it == object_.end()) refuse(path(key), "missing");
        return *it;
    }

    float number(std::string_view key, double min, double max) const { return number_at(required(key), path(key), min, max); }
    float number_or(std::string_view key, float fallback, double min, double max) const {
        return has(key) ? number(key, min, max) : fallback;
    }
    float coordinate(std::string_view key) const { return number(key, -farthest, farthest); }
    float positive(std::string_view key, double max = farthest) const {
        const json& value = required(key);
        // Checked as the float the game keeps: 1e-300 is positive as a double, but 0 as a float.
        if (!value.is_number() || static_cast<float>(value.get<double>()) <= 0.0f) {
            refuse(path(key), "must be a positive number");
        }
        return number_at(value, path(key), 0.0, max);
    }
    bool flag_or(std::string_view key, bool fallback) const {
        if (!has(key)) return fallback;
        const json& value = required(key);
        if (!value.is_boolean()) refuse(path(key), "must be true or false");
        return value.get<bool>();
    }
    std::string text(std::string_view key) const {
        const json& value = required(key);
        if (!value.is_string()) refuse(path(key), "must be a text");
        return value.get<std::string>();
    }
    const json& list(std::string_view key) const {
        const json& value = required(key);
        if (!value.is_array()) refuse(path(key), "must be a list");
        return value;
    }
    engine::Vec3 point(std::string_view key) const {
        const json& value = required(key);
        if (!value.is_array() || value.size() != 3) refuse(path(key), "must be a list of three numbers [x, y, z]");
        return {number_at(value[0], path(key), -farthest, farthest), number_at(value[1], path(key), -farthest, farthest),
                number_at(value[2], path(key), -farthest, farthest)};
    }

    static float number_at(const json& value, const std::string& where, double min, double max) {
        if (!value.is_number()) refuse(where, "must be a number");
        // The range is checked on the float the game keeps, so rounding cannot carry a value past a bound.
        const auto read = static_cast<float>(value.get<double>());
        if (!std::isfinite(read) || read < min || read > max) refuse(where, fmt::format("must be a number from {} to {}", min, max));
        return read;
    }

private:
    const json& object_;
    std::string path_;
};

inline std::string item_path(std::string_view list, std::size_t index) { return fmt::format("{}[{}]", list, index); }

template <class Enum, std::size_t N>
Enum name_to_enum(const std::string& name, const Enum (&all)[N], std::string_view (*name_of)(Enum),
                  const std::string& field, std::string_view what) {
    std::string choices;
    for (const Enum value : all) {
        if (name_of(value) == name) return value;
        choices += choices.empty() ? "" : ", ";
        choices += name_of(value);
    }
    refuse(field, fmt::format("unknown {} \"{}\" (known: {})", what, platform::excerpt(name), choices));
}


}  // namespace content::level_fields
