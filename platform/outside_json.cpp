/*
 * Parses JSON from outside the game and reports faults together with the path of the value
 * concerned. The library's parser calls PathTracker at each event, and the tracker keeps one frame
 * for each object or array still open. When the parser throws, those frames still describe where
 * it stopped, so the path can be read after the fact. A repeated key raises no exception in the
 * library, so the tracker notes it itself.
 */
#include "platform/outside_json.h"

#include <fmt/format.h>

#include <optional>
#include <set>
#include <vector>

namespace platform {

namespace {

using nlohmann::json;

// Long enough for the library's message with its line and column.
constexpr std::size_t longest_problem = 240;

/// Follows the parser through the text, so an error or a repeated key can be placed.
class PathTracker {
public:
    bool on_event(json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: open(true); break;
            case json::parse_event_t::array_start: open(false); break;
            case json::parse_event_t::key: return on_key(parsed);
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The closed container is itself an element of its parent, so after the pop the
                // parent's key or index moves on as for a plain value.
                frames_.pop_back();
                element_done();
                break;
            case json::parse_event_t::value: element_done(); break;
        }
        return true;
    }

    /// Where the parser is now: the value being read.
    std::string path() const {
        // Joins the frames from the outermost in: an object at key "pieces", an array at index 4
        // and an object at key "height" give "pieces[4].height".
        std::string text;
        for (const Frame& frame : frames_) {
            if (frame.is_object) {
                // Only the innermost object can be between members, as an outer one keeps its key
                // until its child ends.
                if (!frame.has_key) break;
                if (!text.empty()) text += '.';
                text += frame.key;
            } else {
                text += fmt::format("[{}]", frame.next_index);
            }
        }
        return text;
    }

    const std::optional<JsonProblem>& problem() const { return problem_; }

private:
    // One open container: objects use key, has_key and keys, arrays use next_index, the index of
    // the element being read or due next.
    struct Frame {
        bool is_object = false;
        bool has_key = false;
        std::string key;
        std::size_t next_index = 0;
        std::set<std::string, std::less<>> keys;
    };

    void open(bool is_object) {
        Frame frame;
        frame.is_object = is_object;
        frames_.push_back(std::move(frame));
    }

    bool on_key(const json& parsed) {
        Frame& frame = frames_.back();
        frame.key = parsed.get<std::string>();
        frame.has_key = true;
        // The set refuses a key it already holds. Only the first repeat is kept, and parsing goes
        // on.
        if (!frame.keys.insert(frame.key).second && !problem_) {
            problem_ = JsonProblem{path(), "is given twice in one object"};
        }
        return true;
    }

    void element_done() {
        // No frame is left once the top-level value itself is done.
        if (frames_.empty()) return;
        Frame& frame = frames_.back();
        if (frame.is_object) {
            frame.has_key = false;
        } else {
            ++frame.next_index;
        }
    }

    std::vector<Frame> frames_;
    std::optional<JsonProblem> problem_;
};

/// The library's own text without its prefix ("[json.exception.parse_error.101] ").
std::string library_problem(const json::exception& error) {
    const std::string what = error.what();
    const std::size_t end_of_prefix = what.find("] ");
    return excerpt(end_of_prefix == std::string::npos ? what : what.substr(end_of_prefix + 2), longest_problem);
}

}  // namespace

std::variant<json, JsonProblem> parse_outside_json(std::string_view text) {
    PathTracker tracker;
    try {
        json root = json::parse(text, [&tracker](int /*depth*/, json::parse_event_t event, json& parsed) {
            return tracker.on_event(event, parsed);
        });
        if (tracker.problem()) return *tracker.problem();
        return root;
    } catch (const json::exception& error) {
        // A repeated key found before the exception stands earlier in the text, so it is reported
        // in preference.
        if (tracker.problem()) return *tracker.problem();
        return JsonProblem{tracker.path(), library_problem(error)};
    }
}

std::string describe(const JsonProblem& problem) {
    if (problem.field.empty()) return problem.problem;
    return fmt::format("field '{}': {}", problem.field, problem.problem);
}

std::string excerpt(std::string_view text, std::size_t max_characters) {
    if (text.size() <= max_characters) return std::string(text);
    // The size check above guarantees that text[cut] exists. For "aé" (3 bytes) and a limit of 2,
    // text[2] is a continuation byte, so the cut backs up to 1 and the result is "a...".
    std::size_t cut = max_characters;
    // Never in the middle of a UTF-8 character: back up over its continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace platform
