/*
 * Turns a script's text into engine input events sorted by time, then feeds them to the engine's
 * input as real time passes. Parsing stops at the first bad line and returns its fault beside the
 * events read so far, which are then still unsorted. Playback hands the list to a behaviour on a
 * persistent object, which walks it once from front to back and so depends on the order that
 * parsing set up.
 */
#include "scripted_keys.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <sstream>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace app {

namespace {

/// A tap's up comes this long after its down: past the next frame at any rate the game runs.
constexpr double tap_seconds = 0.01;

// Matches the name exactly, case included. The parser asks twice for a tap, so a name found for
// the down is sure to be found for the up.
std::optional<engine::InputEvent> named_event(std::string_view name, bool down) {
    using engine::GamepadButton;
    using engine::Key;
    static constexpr std::pair<std::string_view, Key> keys[] = {
        {"left", Key::left}, {"right", Key::right}, {"up", Key::up},         {"down", Key::down},
        {"a", Key::a},       {"d", Key::d},         {"s", Key::s},           {"w", Key::w},
        {"escape", Key::escape}, {"enter", Key::enter}, {"space", Key::space},
    };
    static constexpr std::pair<std::string_view, GamepadButton> buttons[] = {
        {"pad-south", GamepadButton::south}, {"pad-east", GamepadButton::east},
        {"pad-west", GamepadButton::west},   {"pad-north", GamepadButton::north},
        {"pad-back", GamepadButton::back},   {"pad-start", GamepadButton::start},
        {"pad-up", GamepadButton::dpad_up},  {"pad-down", GamepadButton::dpad_down},
        {"pad-left", GamepadButton::dpad_left}, {"pad-right", GamepadButton::dpad_right},
    };
    for (const auto& [key_name, key] : keys) {
        if (key_name == name) return engine::KeyInput{key, down};
    }
    for (const auto& [button_name, button] : buttons) {
        if (button_name == name) return engine::GamepadButtonInput{button, down};
    }
    return std::nullopt;
}

class ScriptedKeys : public engine::Behaviour {
public:
    // Must be in time order: the loop below stops at the first event not yet due, and would hold
    // back an earlier one behind it.
    std::vector<ScriptedInput> inputs;

    void on_frame_step() override {
        engine::Input* input = engine().module<engine::Input>();
        const double now = engine().clock().real_time();
        // A slow frame queues all the events that fell due during it, in order. The index moves on
        // even without an input module, so those events are dropped.
        for (; next_ < inputs.size() && inputs[next_].seconds <= now; ++next_) {
            if (input) input->queue(inputs[next_].event);
        }
    }

private:
    std::size_t next_ = 0;
};

}  // namespace

ScriptRead parse_scripted_keys(std::string_view text) {
    ScriptRead read;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string seconds_text;
        std::string name;
        if (!(words >> seconds_text)) continue;  // a blank or comment line
        double seconds = 0.0;
        const auto [end, error] = std::from_chars(seconds_text.data(), seconds_text.data() + seconds_text.size(), seconds);
        std::string rest;
        // The number must fill its whole word ("1.5x" is refused), and a third word is a fault
        // too.
        if (error != std::errc() || end != seconds_text.data() + seconds_text.size() || seconds < 0.0 || !(words >> name) ||
            (words >> rest)) {
            read.fault = "line " + std::to_string(number) + ": want SECONDS NAME, not '" + line + "'";
            return read;
        }
        const char sign = name.front();
        const std::string bare = sign == '+' || sign == '-' ? name.substr(1) : name;
        const auto down = named_event(bare, true);
        if (!down) {
            read.fault = "line " + std::to_string(number) + ": no key or button is called '" + bare + "'";
            return read;
        }
        // "2 space" gives a down at 2.0 and an up at 2.01; "2 +space" gives only the down, "2
        // -space" only an up at exactly 2.0.
        if (sign != '-') read.inputs.push_back({seconds, *down});
        if (sign != '+') read.inputs.push_back({seconds + (sign == '-' ? 0.0 : tap_seconds), *named_event(bare, false)});
    }
    // A tap's up can fall after the next line's event, so file order is not enough. The sort is
    // stable to keep events of equal time in script order.
    std::stable_sort(read.inputs.begin(), read.inputs.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.seconds < b.seconds; });
    return read;
}

void play_scripted_keys(engine::Engine& engine, std::vector<ScriptedInput> inputs) {
    engine::Object& player = engine.world().create("ScriptedKeys");
    player.set_persistent(true);
    player.add_component<ScriptedKeys>().inputs = std::move(inputs);
}

}  // namespace app
