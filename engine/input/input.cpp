/*
 * Collects input events in a queue and, as a frame begins, plays them in arrival order into held,
 * pressed and released flags, axis values and a list of pointers that are down. Each event is
 * visited to the apply overload for its type. Pointers can also come in at once through apply_now,
 * and either way must get past pointer_passes to reach the sink. The readers only look at the
 * stored state, so a queued event shows in them only once on_frame_begin has run.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct AxisBinding {
    std::string_view name;
    std::array<Key, 2> negative_keys;
    std::array<Key, 2> positive_keys;
    GamepadButton negative_pad;
    GamepadButton positive_pad;
    GamepadAxis stick;
};

// The negative side comes before the positive one in each entry, for keys and pad alike; axis_raw
// subtracts the first from the second, so swapping them would turn the axis round.
constexpr std::array axis_bindings{
    AxisBinding{"Horizontal", {Key::left, Key::a}, {Key::right, Key::d}, GamepadButton::dpad_left,
                GamepadButton::dpad_right, GamepadAxis::left_x},
    AxisBinding{"Vertical", {Key::down, Key::s}, {Key::up, Key::w}, GamepadButton::dpad_down, GamepadButton::dpad_up,
                GamepadAxis::left_y},
};

struct JoystickButtonBinding {
    int button;
    GamepadButton face;
    GamepadAxis trigger;
};

constexpr std::array joystick_button_bindings{
    JoystickButtonBinding{1, GamepadButton::west, GamepadAxis::left_trigger},   // brake
    JoystickButtonBinding{2, GamepadButton::south, GamepadAxis::right_trigger},  // throttle
};

// The enumerator's value is the index. The flag arrays are sized by the enum's `count`, so `count`
// itself would be one past the end.
template <class Flags, class Enum>
bool flag(const Flags& flags, Enum which) {
    return flags[static_cast<std::size_t>(which)];
}

bool is_stick(GamepadAxis axis) { return axis == GamepadAxis::left_x || axis == GamepadAxis::left_y; }

}  // namespace

void Input::queue(InputEvent event) { queued_.push_back(std::move(event)); }

bool Input::apply_now(const PointerInput& event) {
    // The counter goes up only when a frame begins, so the coming frame is one more: after 10
    // frames, a tap is stamped 11.
    if (observer_) observer_(TimedInput{InputTiming{frames_begun_ + 1, true}, event});
    return apply(event);
}

void Input::on_frame_begin() {
    ++frames_begun_;
    // Presses and releases last one frame, so they are cleared before the batch sets new ones,
    // while held flags carry over.
    keys_pressed_.fill(false);
    keys_released_.fill(false);
    buttons_pressed_.fill(false);
    // Pointer sinks may queue nothing new, but take the batch first anyway.
    std::vector<InputEvent> batch;
    // An event queued by a sink or the observer during the loop lands in the emptied queue and
    // waits for the next frame, so it cannot disturb the iteration.
    batch.swap(queued_);
    for (const InputEvent& event : batch) {
        if (observer_) observer_(TimedInput{InputTiming{frames_begun_, false}, event});
        std::visit([this](const auto& typed) { apply(typed); }, event);
    }
}

// Only a change of the held flag counts, so a repeated down makes no second press. A tap that goes
// down and up within one batch sets both pressed and released and leaves held false.
void Input::apply(const KeyInput& event) {
    const auto index = static_cast<std::size_t>(event.key);
    if (event.down && !keys_held_[index]) keys_pressed_[index] = true;
    if (!event.down && keys_held_[index]) keys_released_[index] = true;
    keys_held_[index] = event.down;
}

void Input::apply(const GamepadButtonInput& event) {
    const auto index = static_cast<std::size_t>(event.button);
    if (event.down && !buttons_held_[index]) buttons_pressed_[index] = true;
    buttons_held_[index] = event.down;
}

void Input::apply(const GamepadAxisInput& event) {
    // A stick sent as -1.2 is stored as -1, a trigger sent as -0.1 as 0.
    const float low = is_stick(event.axis) ? -1.0f : 0.0f;
    axes_[static_cast<std::size_t>(event.axis)] = std::clamp(event.value, low, 1.0f);
}

void Input::apply(const GamepadConnection& event) {
    gamepad_connected_ = event.connected;
    if (!event.connected) {
        // A pad pulled out mid-press must not leave the throttle stuck open.
        buttons_held_.fill(false);
        axes_.fill(0.0f);
    }
}

bool Input::apply(const PointerInput& event) {
    if (!pointer_passes(event)) return false;
    if (pointer_sink_) pointer_sink_(event);
    return true;
}

void Input::apply(const TiltInput& event) { acceleration_ = event.acceleration; }

// Decides and keeps the list of pointers in one go, so call it once per event. A refused press is
// never listed, so that finger's moves and lift are dropped too. With multi-touch off, finger 2
// pressed while finger 1 is down stays ignored even after finger 1 lifts, until it presses anew.
bool Input::pointer_passes(const PointerInput& event) {
    const auto down = std::find(pointers_down_.begin(), pointers_down_.end(), event.id);
    const bool is_down = down != pointers_down_.end();
    switch (event.phase) {
    case PointerPhase::pressed:
        if (is_down) return false;
        if (!multi_touch_enabled_ && !pointers_down_.empty()) return false;
        pointers_down_.push_back(event.id);
        return true;
    case PointerPhase::moved:
        return is_down;
    case PointerPhase::released:
    case PointerPhase::cancelled:
        if (!is_down) return false;
        pointers_down_.erase(down);
        return true;
    }
    return false;
}

std::vector<InputEvent> Input::held_state() const {
    std::vector<InputEvent> state;
    for (std::size_t i = 0; i < keys_held_.size(); ++i) {
        if (keys_held_[i]) state.emplace_back(KeyInput{static_cast<Key>(i), true});
    }
    if (gamepad_connected_) state.emplace_back(GamepadConnection{true});
    for (std::size_t i = 0; i < buttons_held_.size(); ++i) {
        if (buttons_held_[i]) state.emplace_back(GamepadButtonInput{static_cast<GamepadButton>(i), true});
    }
    // Axes go out as stored, before the dead zone; those at zero are left out because a fresh
    // module starts there.
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        if (axes_[i] != 0.0f) state.emplace_back(GamepadAxisInput{static_cast<GamepadAxis>(i), axes_[i]});
    }
    if (acceleration_ != Vec3(0.0f)) state.emplace_back(TiltInput{acceleration_});
    return state;
}

// Nothing is cleared first: what the state does not mention stays as it was, so this suits a fresh
// module.
void Input::hold(const std::vector<InputEvent>& state) {
    for (const InputEvent& event : state) {
        if (!std::holds_alternative<PointerInput>(event)) std::visit([this](const auto& typed) { apply(typed); }, event);
    }
}

bool Input::key_held(Key key) const { return flag(keys_held_, key); }
bool Input::key_pressed(Key key) const { return flag(keys_pressed_, key); }
bool Input::key_released(Key key) const { return flag(keys_released_, key); }

bool Input::gamepad_button_held(GamepadButton button) const { return flag(buttons_held_, button); }
bool Input::gamepad_button_pressed(GamepadButton button) const { return flag(buttons_pressed_, button); }

float Input::gamepad_axis(GamepadAxis axis) const {
    const float value = axes_[static_cast<std::size_t>(axis)];
    // Values past the dead zone are not rescaled: 0.24 reads 0, while 0.25 reads 0.25.
    if (is_stick(axis) && std::abs(value) < stick_dead_zone) return 0.0f;
    return value;
}

float Input::axis_raw(std::string_view name) const {
    const auto binding = std::find_if(axis_bindings.begin(), axis_bindings.end(),
                                      [name](const AxisBinding& candidate) { return candidate.name == name; });
    if (binding == axis_bindings.end()) return 0.0f;

    auto any_held = [this](const std::array<Key, 2>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](Key key) { return key_held(key); });
    };
    const float keys = static_cast<float>(any_held(binding->positive_keys)) -
                       static_cast<float>(any_held(binding->negative_keys));
    const float pad = static_cast<float>(gamepad_button_held(binding->positive_pad)) -
                      static_cast<float>(gamepad_button_held(binding->negative_pad));
    const float stick = gamepad_axis(binding->stick);

    // Only a strictly larger push replaces the value, so on a tie keys beat the pad and the pad
    // beats the stick. With D held and the stick at -0.6 the result is 1; with A and D both held
    // the keys give 0 and the stick's -0.6 wins.
    float value = keys;
    for (const float other : {pad, stick}) {
        if (std::abs(other) > std::abs(value)) value = other;
    }
    return value;
}

bool Input::joystick_button_held(int joystick, int button) const {
    if (joystick != 1 || !gamepad_connected_) return false;
    for (const JoystickButtonBinding& binding : joystick_button_bindings) {
        if (binding.button == button) {
            return gamepad_button_held(binding.face) || gamepad_axis(binding.trigger) > trigger_threshold;
        }
    }
    return false;
}

bool Input::back_held() const { return key_held(Key::escape) || gamepad_button_held(GamepadButton::back); }

bool Input::back_pressed() const {
    return key_pressed(Key::escape) || flag(buttons_pressed_, GamepadButton::back);
}

}  // namespace engine
