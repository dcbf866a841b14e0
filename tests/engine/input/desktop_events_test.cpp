// The window's event pump turning SDL events into the engine's input, on the
// offscreen video driver: events are pushed into SDL's queue as the system would.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/sdl_input_map.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Each test gets its own window, engine and input. Events pass through two stages: pump_events
// takes them from SDL's queue into the input, and the next engine step makes them the current
// state.
class DesktopEvents : public ::testing::Test {
protected:
    std::unique_ptr<DesktopWindow> window =
        std::make_unique<DesktopWindow>(WindowSettings{640, 360, false, false, true, "events test"});
    Engine engine;
    Input& input = engine.add_module<Input>(std::make_unique<Input>());
    std::vector<PointerInput> pointers;

    void SetUp() override {
        input.set_pointer_sink([this](const PointerInput& pointer) { pointers.push_back(pointer); });
        // Opening a window can queue events of its own. They are used up here, and any pointers
        // they led to are dropped, so each test starts from an empty list.
        window->pump_events(input);  // whatever the window said on opening
        engine.step_frame();
        pointers.clear();
    }

    static void key(SDL_Scancode code, bool down, bool repeat = false) {
        // Starts zeroed so that unset fields hold 0. SDL_PushEvent copies the event, which is why
        // a local variable will do.
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }

    static void window_event(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&event);
    }

    // The returned value describes this pump alone; the step must follow before a test reads axes
    // or keys.
    WindowEvents pump_and_step() {
        const WindowEvents events = window->pump_events(input);
        engine.step_frame();
        return events;
    }
};

TEST_F(DesktopEvents, KeysDriveTheAxesAndTheBackKey) {
    key(SDL_SCANCODE_D, true);
    key(SDL_SCANCODE_UP, true);
    pump_and_step();
    EXPECT_EQ(input.axis_raw("Horizontal"), 1.0f) << "D leans forward";
    EXPECT_EQ(input.axis_raw("Vertical"), 1.0f) << "up is the throttle";

    key(SDL_SCANCODE_D, false);
    key(SDL_SCANCODE_ESCAPE, true);
    pump_and_step();
    EXPECT_EQ(input.axis_raw("Horizontal"), 0.0f);
    EXPECT_TRUE(input.back_pressed());

    // The key goes down again with no release in between and the repeat flag set, as a held key
    // does.
    key(SDL_SCANCODE_ESCAPE, true, true);
    pump_and_step();
    EXPECT_FALSE(input.back_pressed()) << "the keyboard's auto-repeat is not a fresh press";
    EXPECT_TRUE(input.back_held());
}

TEST_F(DesktopEvents, FunctionKeysAndWindowEventsReachTheLoop) {
    key(SDL_SCANCODE_F11, true);
    key(SDL_SCANCODE_F12, true);
    const WindowEvents keys = pump_and_step();
    EXPECT_TRUE(keys.toggle_fullscreen);
    EXPECT_TRUE(keys.screenshot);

    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    const WindowEvents lost = pump_and_step();
    EXPECT_TRUE(lost.pause_changed);
    EXPECT_TRUE(lost.paused) << "a window in the background holds the game";

    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    const WindowEvents back = pump_and_step();
    EXPECT_TRUE(back.pause_changed);
    EXPECT_FALSE(back.paused);
    // With no new window event the pump reports no change: pause_changed marks the change, not the
    // state.
    EXPECT_FALSE(pump_and_step().pause_changed) << "nothing changed, nothing to tell";

    window_event(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(pump_and_step().close_requested);
}

TEST_F(DesktopEvents, MouseAndFingersBecomePointers) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 50;
    SDL_PushEvent(&press);
    SDL_Event copied_touch = press;
    // SDL gives this id to mouse events it makes up from touches, so the copy differs from the
    // real press in its source alone.
    copied_touch.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&copied_touch);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL's finger ids are arbitrary numbers, so 77 has to be translated: the mouse keeps pointer
    // 0 and fingers count from 1.
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    pump_and_step();

    // An ASSERT, because the lines below index the list and must not run if it is shorter.
    ASSERT_EQ(pointers.size(), 2u) << "the mouse copy of a touch must not press twice";
    EXPECT_EQ(pointers[0].id, 0);
    EXPECT_EQ(pointers[0].phase, PointerPhase::pressed);
    EXPECT_EQ(pointers[0].position, Vec2(100, 50)) << "window pixels from the top left";
    EXPECT_EQ(pointers[1].id, 1) << "the first finger is pointer 1";
    // In the 640 by 360 window, 0.5 × 640 = 320 and 0.25 × 360 = 90.
    EXPECT_EQ(pointers[1].position, Vec2(320, 90)) << "finger positions are fractions of the window";
}

TEST(SdlInputMap, StickUpIsPositiveAndTriggersRunFromZero) {
    // SDL's 16-bit range is lopsided, −32768 to 32767, yet both ends must come out as 1.0, with y
    // changing sign on the way.
    EXPECT_FLOAT_EQ(axis_value_from_sdl(GamepadAxis::left_y, -32768), 1.0f) << "SDL counts up as negative";
    EXPECT_FLOAT_EQ(axis_value_from_sdl(GamepadAxis::left_x, 32767), 1.0f);
    EXPECT_FLOAT_EQ(axis_value_from_sdl(GamepadAxis::right_trigger, 0), 0.0f);
    EXPECT_EQ(button_for_sdl(SDL_CONTROLLER_BUTTON_A), GamepadButton::south);
    EXPECT_EQ(button_for_sdl(SDL_CONTROLLER_BUTTON_BACK), GamepadButton::back);
    EXPECT_EQ(key_for_scancode(SDL_SCANCODE_A), Key::a);
    // A key the engine has no use for gives an empty optional, not some default key.
    EXPECT_FALSE(key_for_scancode(SDL_SCANCODE_Q).has_value());
}

}  // namespace
}  // namespace engine
