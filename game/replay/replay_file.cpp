/*
 * Turns a recorded run into lines of text and back. Writing builds the header, the starting state,
 * the frame spans, the inputs and the pauses, then closes with a checksum over everything before
 * it. Reading checks the first line, the version, the ending and the checksum in that order, and
 * only then parses the body line by line into a Replay. The writer and the reader share the name
 * tables and the word layout of each line, so a change to one side needs the same change on the
 * other.
 */
#include "game/replay/replay_file.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <span>

#include <fmt/format.h>

namespace game::replay {

namespace {

constexpr std::string_view magic = "nocturne-replay";

// Names in enum order: a file says "key up", never a number that moves when an enum grows.
constexpr std::array<std::string_view, static_cast<std::size_t>(engine::Key::count)> key_names{
    "left", "right", "up", "down", "a", "d", "s", "w", "escape", "enter", "space", "f11", "f12"};
// The size follows the enum's count, so an enumerator added without a name leaves an empty entry.
// It would be written as a blank, which words_of drops, and the line would then be one word short
// when read.
constexpr std::array<std::string_view, static_cast<std::size_t>(engine::GamepadButton::count)> button_names{
    "south", "east",          "west",           "north",   "back",      "start",
    "left_shoulder", "right_shoulder", "dpad_up", "dpad_down", "dpad_left", "dpad_right"};
constexpr std::array<std::string_view, static_cast<std::size_t>(engine::GamepadAxis::count)> axis_names{
    "left_x", "left_y", "left_trigger", "right_trigger"};
// The size is written by hand here, and the index is cast to and from engine::PointerPhase, so the
// order must match that enum.
constexpr std::array<std::string_view, 4> phase_names{"pressed", "moved", "released", "cancelled"};

// 64-bit FNV-1a: each byte is mixed in by exclusive or and then multiplied, wrapping modulo 2^64.
// Files already written depend on this exact result, so any change makes read_replay refuse them
// as damaged.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // checksum would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

/// Hexadecimal floating point: every bit of the value survives the round trip.
std::string exact(double value) {
    // The longest finite value takes 22 characters, as in -1.fffffffffffffp-1022, so the buffer
    // cannot run out and the error code needs no check. The text has no 0x prefix: 0.5 becomes
    // 1p-1.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::hex);
    return std::string(buffer.data(), result.ptr);
}

// Writes an event as the words that event_of reads back. The visitor needs an overload for each
// kind of event, so a new kind has to be given its words here and a branch in event_of.
std::string event_text(const engine::InputEvent& event) {
    struct Writer {
        std::string operator()(const engine::KeyInput& e) const {
            return fmt::format("key {} {}", key_names[static_cast<std::size_t>(e.key)], e.down ? "down" : "up");
        }
        std::string operator()(const engine::GamepadButtonInput& e) const {
            return fmt::format("button {} {}", button_names[static_cast<std::size_t>(e.button)], e.down ? "down" : "up");
        }
        std::string operator()(const engine::GamepadAxisInput& e) const {
            return fmt::format("axis {} {}", axis_names[static_cast<std::size_t>(e.axis)], exact(e.value));
        }
        std::string operator()(const engine::GamepadConnection& e) const {
            return fmt::format("pad {}", e.connected ? "connected" : "disconnected");
        }
        std::string operator()(const engine::PointerInput& e) const {
            return fmt::format("pointer {} {} {} {}", e.id, phase_names[static_cast<std::size_t>(e.phase)],
                               exact(e.position.x), exact(e.position.y));
        }
        std::string operator()(const engine::TiltInput& e) const {
            return fmt::format("tilt {} {} {}", exact(e.acceleration.x), exact(e.acceleration.y),
                               exact(e.acceleration.z));
        }
    };
    return std::visit(Writer{}, event);
}

// Splits on spaces and drops empty pieces, so repeated, leading or trailing spaces do not count.
// The words are views into the line and stay valid only as long as its text does.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // For the last word find returns npos, which the minimum turns into the line's length; the
        // next start then lies past the end and stops the loop.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The whole word must be one number that fits the type: 12x, +3 and an overflowing value all give
// nothing. A minus sign is accepted only for signed types, so callers check the range themselves.
template <typename Number>
std::optional<Number> number_of(std::string_view word) {
    Number value{};
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

// Reads what exact writes. The digits are taken as hexadecimal even without a prefix, so a
// hand-typed 10 means sixteen.
std::optional<double> exact_of(std::string_view word) {
    double value = 0.0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::hex);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

// Finds the position of a word, which the callers cast straight to the enum value. The match is
// exact, including case.
template <std::size_t N>
std::optional<std::size_t> name_index(const std::array<std::string_view, N>& names, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == word) return i;
    }
    return std::nullopt;
}

std::optional<bool> down_of(std::string_view word) {
    if (word == "down") return true;
    if (word == "up") return false;
    return std::nullopt;
}

/// The event after "input FRAME WHEN": its words, or nothing when they do not make one.
std::optional<engine::InputEvent> event_of(std::span<const std::string_view> w) {
    if (w.empty()) return std::nullopt;
    const std::string_view kind = w[0];
    // A branch needs both the kind and its exact word count. When a word inside the branch cannot
    // be read, control drops to the empty result at the end, so a half-read event is never
    // returned.
    if (kind == "key" && w.size() == 3) {
        const auto key = name_index(key_names, w[1]);
        const auto down = down_of(w[2]);
        if (key && down) return engine::KeyInput{static_cast<engine::Key>(*key), *down};
    } else if (kind == "button" && w.size() == 3) {
        const auto button = name_index(button_names, w[1]);
        const auto down = down_of(w[2]);
        if (button && down) return engine::GamepadButtonInput{static_cast<engine::GamepadButton>(*button), *down};
    } else if (kind == "axis" && w.size() == 3) {
        const auto axis = name_index(axis_names, w[1]);
        const auto value = exact_of(w[2]);
        if (axis && value) return engine::GamepadAxisInput{static_cast<engine::GamepadAxis>(*axis), static_cast<float>(*value)};
    } else if (kind == "pad" && w.size() == 2) {
        if (w[1] == "connected" || w[1] == "disconnected") return engine::GamepadConnection{w[1] == "connected"};
    } else if (kind == "pointer" && w.size() == 5) {
        const auto id = number_of<int>(w[1]);
        const auto phase = name_index(phase_names, w[2]);
        const auto x = exact_of(w[3]);
        const auto y = exact_of(w[4]);
        if (id && phase && x && y) {
            // A float that was widened to double and written exactly narrows back to the same
            // float, so the casts here lose nothing.
            return engine::PointerInput{*id, static_cast<engine::PointerPhase>(*phase),
                                        engine::Vec2(static_cast<float>(*x), static_cast<float>(*y))};
        }
    } else if (kind == "tilt" && w.size() == 4) {
        const auto x = exact_of(w[1]);
        const auto y = exact_of(w[2]);
        const auto z = exact_of(w[3]);
        if (x && y && z) {
            return engine::TiltInput{engine::Vec3(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*z))};
        }
    }
    return std::nullopt;
}

/// Reads the lines between the version line and the checksum line into `replay`; the fault, if any.
std::optional<std::string> read_body(std::string_view body, int first_line, Replay& replay) {
    // These flags record which required lines were seen, as the lines may come in any order. A
    // repeated single-value line replaces the earlier one, while list lines such as held or flag
    // add up. After a fault the replay may be partly filled, so the caller must drop it.
    bool has_build = false, has_level = false, has_bike = false, has_screen = false, has_clock = false,
         has_random = false;
    std::uint64_t frames = 0;
    engine::InputTiming last{};
    std::uint64_t last_pause = 0;
    int line_number = first_line;
    // The caller passes a body that is empty or ends in a line break, so the search below finds an
    // end for each line. The line number rises in the loop header and matches the line in the
    // whole file.
    for (std::size_t at = 0; at < body.size(); ++line_number) {
        const std::size_t end = body.find('\n', at);
        const std::string_view line = body.substr(at, end - at);
        at = end + 1;
        const std::vector<std::string_view> w = words_of(line);
        const auto fault = [line_number](std::string_view what) { return fmt::format("line {}: {}", line_number, what); };
        if (w.empty()) return fault("an empty line");
        // The word count is part of each match, so a known first word with too many or too few
        // words ends up in the last branch as an unknown line.
        if (w[0] == "build" && w.size() == 2) {
            replay.build = std::string(w[1]);
            has_build = true;
        } else if ((w[0] == "level" || w[0] == "bike") && w.size() == 2) {
            const auto value = number_of<int>(w[1]);
            if (!value || *value < 0) return fault(fmt::format("the {} must be a number from 0 up", w[0]));
            (w[0] == "level" ? replay.level : replay.bike) = *value;
            (w[0] == "level" ? has_level : has_bike) = true;
        } else if (w[0] == "screen" && w.size() == 3) {
            const auto width = number_of<int>(w[1]);
            const auto height = number_of<int>(w[2]);
            if (!width || !height || *width <= 0 || *height <= 0) return fault("the screen needs a width and a height in pixels");
            replay.screen_width = *width;
            replay.screen_height = *height;
            has_screen = true;
        } else if (w[0] == "clock" && w.size() == 7) {
            std::array<double, 5> seconds{};
            for (std::size_t i = 0; i < seconds.size(); ++i) {
                const auto value = exact_of(w[i + 1]);
                if (!value || *value < 0.0) return fault("the clock's times must be seconds from 0 up");
                seconds[i] = *value;
            }
            const auto frame_count = number_of<std::uint64_t>(w[6]);
            if (!frame_count) return fault("the clock's frame count must be a whole number");
            // The values go in by position, so write_replay must write them in this same order.
            replay.clock = {seconds[0], seconds[1], seconds[2], seconds[3], seconds[4], *frame_count};
            has_clock = true;
        } else if (w[0] == "random" && w.size() == 1 + replay.random.size()) {
            for (std::size_t i = 0; i < replay.random.size(); ++i) {
                const auto word = w[i + 1];
                std::uint64_t value = 0;
                const auto result = std::from_chars(word.data(), word.data() + word.size(), value, 16);
                // The width check matches the zero-padded form the writer uses and also keeps a
                // value from overflowing 64 bits.
                if (word.size() != 16 || result.ec != std::errc() || result.ptr != word.data() + word.size()) {
                    return fault("the random state is four numbers of 16 hex digits");
                }
                replay.random[i] = value;
            }
            has_random = true;
        } else if (w[0] == "held" && w.size() >= 2) {
            const auto event = event_of(std::span(w).subspan(1));
            // Pointer events parse here as they do on input lines, but are refused because a touch
            // is not part of the held state.
            if (!event || std::holds_alternative<engine::PointerInput>(*event)) return fault("not an input that can be held");
            replay.held.push_back(*event);
        } else if (w[0] == "ignore-layers" && w.size() == 3) {
            const auto a = number_of<int>(w[1]);
            const auto b = number_of<int>(w[2]);
            if (!a || !b || *a < 0 || *b < 0 || *a > 31 || *b > 31) return fault("a pair of layers is two numbers from 0 to 31");
            replay.ignored_layers.emplace_back(*a, *b);
        } else if (w[0] == "flag" && w.size() == 3) {
            if (w[2] != "0" && w[2] != "1") return fault("a flag is 0 or 1");
            replay.flags.emplace_back(std::string(w[1]), w[2] == "1");
        } else if (w[0] == "advert" && (w.size() == 3 || w.size() == 4)) {
            AdvertAtStart advert{std::string(w[1]), std::string(w[2]), std::nullopt};
            // Three words mean the advert had no watch time; the fourth, when present, is that
            // time.
            if (w.size() == 4) {
                advert.watch_seconds = exact_of(w[3]);
                if (!advert.watch_seconds || *advert.watch_seconds < 0.0) return fault("an advert's watch time must be seconds from 0 up");
            }
            replay.advert = std::move(advert);
        } else if (w[0] == "pause" && w.size() == 3) {
            const auto frame = number_of<std::uint64_t>(w[1]);
            if (!frame || *frame == 0 || (w[2] != "paused" && w[2] != "resumed")) {
                return fault("a pause needs its frame (from 1) and \"paused\" or \"resumed\"");
            }
            // Only a step backwards is refused, so an app may pause and resume before the same
            // frame.
            if (*frame < last_pause) return fault("pauses must come in frame order");
            last_pause = *frame;
            replay.inputs.add_pause({*frame, w[2] == "paused"});
        } else if (w[0] == "preference" && w.size() == 3) {
            const auto value = number_of<int>(w[2]);
            if (!value) return fault("a preference's value must be a whole number");
            replay.preferences.emplace_back(std::string(w[1]), *value);
        } else if (w[0] == "frames" && w.size() == 3) {
            const auto count = number_of<std::uint64_t>(w[1]);
            const auto seconds = exact_of(w[2]);
            // The negated comparison also refuses a NaN, which would slip past a test for zero or
            // less.
            if (!count || *count == 0 || !seconds || !(*seconds > 0.0)) {
                return fault("frames need a count and a positive length in seconds");
            }
            // A span is unrolled into single frames: "frames 3 1p-6" adds three frames of 1/64
            // second and raises the total by 3.
            for (std::uint64_t i = 0; i < *count; ++i) replay.inputs.add_frame(*seconds);
            frames += *count;
        } else if (w[0] == "input" && w.size() >= 4) {
            const auto frame = number_of<std::uint64_t>(w[1]);
            if (!frame || *frame == 0 || (w[2] != "queued" && w[2] != "between")) {
                return fault("an input needs its frame (from 1) and \"queued\" or \"between\"");
            }
            const engine::InputTiming when{*frame, w[2] == "between"};
            // Only the frame is compared. Queued and between-frames inputs of one frame may mix,
            // and they keep their order in the file.
            if (when.frame < last.frame) return fault("inputs must come in frame order");
            last = when;
            const auto event = event_of(std::span(w).subspan(3));
            if (!event) return fault("not an input this build knows");
            if (when.between_frames && !std::holds_alternative<engine::PointerInput>(*event)) {
                return fault("only pointers are taken between frames");
            }
            replay.inputs.add_event({when, *event});
        } else {
            return fault(fmt::format("\"{}\" is not a line a replay has", line));
        }
    }
    // Replay has defaults such as level 0 and a 1280 by 720 screen, so without these checks a
    // missing line would quietly play as another run. Adverts, held inputs, layers, flags and
    // preferences may be absent, which simply leaves them empty.
    if (!has_build) return "no \"build\" line";
    if (!has_level) return "no \"level\" line";
    if (!has_bike) return "no \"bike\" line";
    if (!has_screen) return "no \"screen\" line";
    if (!has_clock) return "no \"clock\" line";
    if (!has_random) return "no \"random\" line";
    if (frames == 0) return "no frames";
    // This waits until all lines are read because inputs may stand before the frames lines. Frames
    // count from 1, so with 120 frames an input for frame 120 passes and one for 121 is refused.
    if (last.frame > frames) return fmt::format("an input for frame {} after the last frame ({})", last.frame, frames);
    if (last_pause > frames) return fmt::format("a pause before frame {} after the last frame ({})", last_pause, frames);
    return std::nullopt;
}

}  // namespace

// The text is fixed when the program is built. It must contain no spaces or line breaks, as the
// build line is read back as exactly two words.
std::string build_version() { return NOCTURNE_BUILD_VERSION; }

// Names and keys are written as they are, so each must be a single word for its line to be read
// back.
std::string write_replay(const Replay& replay) {
    const engine::Clock::State& clock = replay.clock;
    std::string text = fmt::format("{} {}\nbuild {}\nlevel {}\nbike {}\nscreen {} {}\nclock {} {} {} {} {} {}\nrandom",
                                   magic, format_version, replay.build, replay.level, replay.bike, replay.screen_width,
                                   replay.screen_height, exact(clock.time), exact(clock.real_time),
                                   exact(clock.smoothed_delta_time), exact(clock.time_scale), exact(clock.physics_phase),
                                   clock.frame_count);
    // The padding gives the 16 digits the reader insists on: 255 becomes 00000000000000ff.
    for (const std::uint64_t word : replay.random) text += fmt::format(" {:016x}", word);
    text += '\n';
    if (const auto& advert = replay.advert) {
        text += fmt::format("advert {} {}", advert->network, advert->kind);
        if (advert->watch_seconds) text += ' ' + exact(*advert->watch_seconds);
        text += '\n';
    }
    for (const engine::InputEvent& event : replay.held) text += fmt::format("held {}\n", event_text(event));
    for (const auto& [a, b] : replay.ignored_layers) text += fmt::format("ignore-layers {} {}\n", a, b);
    for (const auto& [name, value] : replay.flags) text += fmt::format("flag {} {}\n", name, value ? 1 : 0);
    for (const auto& [key, value] : replay.preferences) text += fmt::format("preference {} {}\n", key, value);
    for (const engine::FrameSpan& span : replay.inputs.frame_spans()) {
        text += fmt::format("frames {} {}\n", span.count, exact(span.seconds));
    }
    for (const engine::TimedInput& input : replay.inputs.events()) {
        text += fmt::format("input {} {} {}\n", input.when.frame, input.when.between_frames ? "between" : "queued",
                            event_text(input.event));
    }
    // A pause after the last frame (the window left in the background, then closed) changed nothing.
    for (const engine::AppPause& pause : replay.inputs.pauses()) {
        // Stopping at the first late pause relies on pauses being kept in frame order. Writing one
        // would make read_body refuse the whole file.
        if (pause.frame > replay.inputs.frames()) break;
        text += fmt::format("pause {} {}\n", pause.frame, pause.paused ? "paused" : "resumed");
    }
    // The checksum is computed before this line is appended, so it covers everything up to and
    // including the previous line break.
    text += fmt::format("end {:016x}\n", fnv1a(text));
    return text;
}

// The version is tested before the ending and the checksum, so a file in another format is
// reported as such and not as truncated or damaged.
ReplayRead read_replay(std::string_view text) {
    const auto refuse = [](std::string reason) { return ReplayRead{std::nullopt, std::move(reason)}; };
    const std::size_t first_end = text.find('\n');
    const std::vector<std::string_view> first = words_of(text.substr(0, first_end));
    if (first.size() != 2 || first[0] != magic) {
        return refuse(fmt::format("not a replay file: it does not start with \"{} {}\"", magic, format_version));
    }
    const auto version = number_of<int>(first[1]);
    // An unreadable version is an empty optional, which never equals a number, so it is refused
    // here too.
    if (version != format_version) {
        return refuse(fmt::format("replay format version {}; this build reads version {}", first[1], format_version));
    }
    // The checksum line is the last one; a file cut short has lost it.
    const std::size_t end_line = text.rfind("\nend ");
    // The text cannot be empty at this point, since its first line held two words, so looking at
    // its last character is valid.
    if (first_end == std::string_view::npos || end_line == std::string_view::npos || text.back() != '\n') {
        return refuse("truncated: the file stops before its \"end\" line");
    }
    // The line break before "end" belongs to the checked part, as it did when the checksum was
    // written. In a 100-byte text with that break at 78, the first 79 bytes are checked and the
    // end line is the 20 bytes from 79, without its own line break.
    const std::string_view checked = text.substr(0, end_line + 1);
    const std::string_view end = text.substr(end_line + 1, text.size() - end_line - 2);
    const std::vector<std::string_view> end_words = words_of(end);
    // Text added after the end line either changes the word count or sticks to the checksum word,
    // so the file is refused.
    if (end_words.size() != 2 || end_words[1] != fmt::format("{:016x}", fnv1a(checked))) {
        return refuse("damaged: the checksum on its \"end\" line does not match the contents");
    }
    Replay replay;
    if (auto fault = read_body(checked.substr(first_end + 1), 2, replay)) return refuse(std::move(*fault));
    return ReplayRead{std::move(replay), {}};
}

}  // namespace game::replay
