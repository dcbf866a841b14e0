#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/input/input_events.h"

namespace engine {

/// The player's input as the game reads it, and the one door every input of
/// the game passes: keys, gamepad, mouse and touches (and through them the
/// on-screen buttons), tilt, from the window's event pump or a test alike.
/// Events are queued as they arrive and take effect together at the start of
/// the next frame, so a frame sees one steady state and the same queued events
/// give the same run. Each event is stamped with the frame it belongs to.
class Input : public EngineModule {
public:
    /// Stick travel below this fraction reads as centred; pads rest a little off centre.
    static constexpr float stick_dead_zone = 0.25f;
    /// A trigger pulled past half way counts as a held button.
    static constexpr float trigger_threshold = 0.5f;

    using PointerSink = std::function<void(const PointerInput&)>;
    using Observer = std::function<void(const TimedInput&)>;

    /// Takes effect at the start of the next frame, after the events queued before it.
    void queue(InputEvent event);
    /// Takes effect at once, between frames, as part of the next frame's input:
    /// a scripted finger whose tap a test wants handled before it steps again.
    /// False when the pointer is turned away (see set_multi_touch_enabled).
    bool apply_now(const PointerInput& event);
    void on_frame_begin() override;

    /// The events that bring a fresh input module to what this one holds now: the keys and
    /// buttons down, the pad and where its sticks and triggers are, the tilt. Fingers are left out.
    std::vector<InputEvent> held_state() const;
    /// Takes such a state at once, unseen by the observer, before a first frame: from that frame
    /// on it reads as held from before (the frame's start clears the presses).
    void hold(const std::vector<InputEvent>& state);

    /// Sees every event as it takes effect, in order, with its timing: what a
    /// recording of the run keeps. Events turned away are seen too, as a replay
    /// turns them away again.
    void set_observer(Observer observer) { observer_ = std::move(observer); }
    /// Frames whose input has been applied so far.
    std::uint64_t frames_begun() const { return frames_begun_; }

    bool key_held(Key key) const;
    /// The key went down during the events of this frame.
    bool key_pressed(Key key) const;
    bool key_released(Key key) const;

    bool gamepad_connected() const { return gamepad_connected_; }
    bool gamepad_button_held(GamepadButton button) const;
    /// The button went down during the events of this frame.
    bool gamepad_button_pressed(GamepadButton button) const;
    /// The stick value after the dead zone, or the trigger value.
    float gamepad_axis(GamepadAxis axis) const;

    /// "Horizontal" (left/right arrows, A/D, left stick, d-pad) or "Vertical"
    /// (up/down arrows, W/S, left stick, d-pad), unsmoothed in [−1, 1]: keys
    /// give −1, 0 or 1 (both directions held cancel), the stick its own value;
    /// the source that is pushed furthest wins. Any other name reads 0.
    float axis_raw(std::string_view name) const;

    /// "joystick <joystick> button <button>": joystick 1 is the first gamepad.
    /// Button 1 (brake) is the west face button or the left trigger, button 2
    /// (throttle) the south face button or the right trigger. Other numbers read false.
    bool joystick_button_held(int joystick, int button) const;

    /// The back key: escape, or a gamepad's back button.
    bool back_held() const;
    bool back_pressed() const;

    /// Zero on a desktop without an accelerometer.
    Vec3 acceleration() const { return acceleration_; }
    /// A desktop window stands in for a phone held in landscape.
    ScreenOrientation screen_orientation() const { return ScreenOrientation::landscape_left; }

    /// With multi-touch off only the first finger down is passed on, until it lifts.
    void set_multi_touch_enabled(bool enabled) { multi_touch_enabled_ = enabled; }
    bool multi_touch_enabled() const { return multi_touch_enabled_; }
    /// Where pointer events go (the UI model), in arrival order, during on_frame_begin.
    void set_pointer_sink(PointerSink sink) { pointer_sink_ = std::move(sink); }
    /// Pointers (mouse buttons and fingers) down now.
    std::size_t pointer_count() const { return pointers_down_.size(); }

private:
    using KeyFlags = std::array<bool, static_cast<std::size_t>(Key::count)>;
    using ButtonFlags = std::array<bool, static_cast<std::size_t>(GamepadButton::count)>;

    void apply(const KeyInput& event);
    void apply(const GamepadButtonInput& event);
    void apply(const GamepadAxisInput& event);
    void apply(const GamepadConnection& event);
    bool apply(const PointerInput& event);
    void apply(const TiltInput& event);
    bool pointer_passes(const PointerInput& event);

    std::vector<InputEvent> queued_;
    KeyFlags keys_held_{};
    KeyFlags keys_pressed_{};
    KeyFlags keys_released_{};
    ButtonFlags buttons_held_{};
    ButtonFlags buttons_pressed_{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::count)> axes_{};
    bool gamepad_connected_ = false;
    Vec3 acceleration_{0.0f};
    bool multi_touch_enabled_ = true;
    std::vector<int> pointers_down_;
    PointerSink pointer_sink_;
    Observer observer_;
    std::uint64_t frames_begun_ = 0;
};

}  // namespace engine
