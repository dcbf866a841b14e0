#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace platform {

/// What is wrong with a JSON text from outside the game, and where: `field` is the
/// path to the value at fault ("primary.fill_rate", "pieces[4].height"), empty when
/// the fault is not inside any value (an empty file, text after the top level).
struct JsonProblem {
    std::string field;
    std::string problem;
};

/// "field 'primary.fill_rate': is given twice in one object", or the problem alone when it has no field.
std::string describe(const JsonProblem& problem);

/// Parses text the player or a tool may have written: settings, configuration,
/// level files. Every error the JSON library can raise (syntax, a number beyond the
/// range of a double, bad UTF-8) and a key given twice in one
/// object come back as a JsonProblem; never throws. The problem text is cut to a
/// readable length.
std::variant<nlohmann::json, JsonProblem> parse_outside_json(std::string_view text);

/// Text fit to quote in a log line: at most `max_characters` bytes of it, with
/// "..." after it when it was cut. A 10 MB value is not repeated in full.
std::string excerpt(std::string_view text, std::size_t max_characters = 60);

}  // namespace platform
