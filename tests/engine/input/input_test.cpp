/*
 * Checks how queued input events turn into the state a game reads: axes, the back key, joystick
 * buttons, tilt and pointers. Events wait in the input until the engine begins its next frame, so
 * tests queue first, step, and then read. Presses last for one frame while held states carry on
 * until a release or, for a gamepad, its disconnection. Pointers take a further path, out through
 * a sink that a derived fixture records as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // The engine takes ownership of the input; the fixture keeps only the reference it gets back.
    Input& input = engine.add_module<Input>(std::make_unique<Input>());

    // Plays the events, in the order given, into a single frame. Called with nothing, it lets an
    // uneventful frame pass, which is how tests see presses expire.
    void frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& event : events) input.queue(event);
        engine.step_frame();
    }
};

struct AxisCase {
    std::string name;
    std::vector<InputEvent> events;
    float horizontal;
    float vertical;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures;
// without it the struct would be shown as raw bytes.
void PrintTo(const AxisCase& c, std::ostream* out) { *out << c.name; }

// InputTest already derives from Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class AxisMapping : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisMapping, EventsGiveRawAxes) {
    const AxisCase& c = GetParam();
    // The pad is connected in every case, so the keyboard rows also show that an idle pad does not
    // disturb the axes.
    input.queue(GamepadConnection{true});
    for (const InputEvent& event : c.events) input.queue(event);
    engine.step_frame();
    EXPECT_EQ(input.axis_raw("Horizontal"), c.horizontal) << c.name << ": wrong Horizontal";
    EXPECT_EQ(input.axis_raw("Vertical"), c.vertical) << c.name << ": wrong Vertical";
}

// The rows pin down how sources combine. Opposite keys sum to 0, while two keys for the same
// direction give −1, not −2. Between sources the stronger wins instead of adding: key 1.0 against
// stick −0.6 reads 1.0, not 0.4. Past the dead zone the stick value is passed on unscaled, 0.5 as
// 0.5, and travel beyond the end is cut, −3 to −1.
INSTANTIATE_TEST_SUITE_P(
    KeysPadAndStick, AxisMapping,
    ::testing::Values(
        AxisCase{"nothing held", {}, 0.0f, 0.0f},
        AxisCase{"right arrow", {KeyInput{Key::right, true}}, 1.0f, 0.0f},
        AxisCase{"A key", {KeyInput{Key::a, true}}, -1.0f, 0.0f},
        AxisCase{"D key", {KeyInput{Key::d, true}}, 1.0f, 0.0f},
        AxisCase{"left and right cancel", {KeyInput{Key::left, true}, KeyInput{Key::right, true}}, 0.0f, 0.0f},
        AxisCase{"left arrow and A together", {KeyInput{Key::left, true}, KeyInput{Key::a, true}}, -1.0f, 0.0f},
        AxisCase{"key pressed then let go in one frame", {KeyInput{Key::right, true}, KeyInput{Key::right, false}},
                 0.0f, 0.0f},
        AxisCase{"up arrow", {KeyInput{Key::up, true}}, 0.0f, 1.0f},
        AxisCase{"S key", {KeyInput{Key::s, true}}, 0.0f, -1.0f},
        AxisCase{"W with right", {KeyInput{Key::w, true}, KeyInput{Key::right, true}}, 1.0f, 1.0f},
        AxisCase{"d-pad left and down", {GamepadButtonInput{GamepadButton::dpad_left, true},
                                         GamepadButtonInput{GamepadButton::dpad_down, true}}, -1.0f, -1.0f},
        AxisCase{"stick half right and up", {GamepadAxisInput{GamepadAxis::left_x, 0.5f},
                                             GamepadAxisInput{GamepadAxis::left_y, 0.5f}}, 0.5f, 0.5f},
        AxisCase{"stick inside its dead zone", {GamepadAxisInput{GamepadAxis::left_x, 0.2f}}, 0.0f, 0.0f},
        AxisCase{"key beats a gentler stick", {GamepadAxisInput{GamepadAxis::left_x, -0.6f}, KeyInput{Key::d, true}},
                 1.0f, 0.0f},
        AxisCase{"stick past full travel is clamped", {GamepadAxisInput{GamepadAxis::left_y, -3.0f}}, 0.0f, -1.0f}),
    [](const ::testing::TestParamInfo<AxisCase>& param) {
        std::string name;
        // GoogleTest does not accept spaces or hyphens in these names, so "d-pad left and down"
        // becomes "d_pad_left_and_down". Case names must still differ after this replacement. The
        // cast is needed because isalnum is undefined for negative char values.
        for (const char c : param.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(InputTest, AxesReadNothingBeforeTheFrameTheEventsBelongTo) {
    input.queue(KeyInput{Key::right, true});
    EXPECT_EQ(input.axis_raw("Horizontal"), 0.0f) << "queued events must wait for the next frame";
    engine.step_frame();
    EXPECT_EQ(input.axis_raw("Horizontal"), 1.0f);
    EXPECT_EQ(input.axis_raw("Sideways"), 0.0f) << "an axis with no bindings reads 0";
}

TEST_F(InputTest, BackKeyIsPressedOnlyInTheFrameItWentDownAndHeldUntilReleased) {
    // The four steps walk through one full press: down, still down, up, and then a fresh tap that
    // begins and ends within one frame.
    frame({KeyInput{Key::escape, true}});
    EXPECT_TRUE(input.back_pressed()) << "escape went down this frame";
    EXPECT_TRUE(input.back_held());
    frame();
    EXPECT_FALSE(input.back_pressed()) << "a press counts in one frame only";
    EXPECT_TRUE(input.back_held()) << "the key is still down";
    frame({KeyInput{Key::escape, false}});
    EXPECT_FALSE(input.back_held());
    EXPECT_TRUE(input.key_released(Key::escape));

    // A tap shorter than a frame still counts as a press.
    frame({KeyInput{Key::escape, true}, KeyInput{Key::escape, false}});
    // Pressed and held disagree here on purpose: the press is remembered as an event of the frame,
    // while held gives the state after all its events.
    EXPECT_TRUE(input.back_pressed()) << "a tap inside one frame must not be lost";
    EXPECT_FALSE(input.back_held());
}

TEST_F(InputTest, AHeldStateCarriesIntoAFreshInputAsHeldWithoutAPress) {
    // Sets up one of each lasting kind of state: a key, the connection, a pad button, an axis and
    // a tilt.
    frame({KeyInput{Key::up, true}, GamepadConnection{true}, GamepadButtonInput{GamepadButton::south, true},
           GamepadAxisInput{GamepadAxis::left_x, -0.75f}, TiltInput{Vec3(0.1f, 0.0f, -1.0f)}});
    Input fresh;
    bool observed = false;
    // Installed before hold, so that any event sent out by hold or by the frame's beginning would
    // be noticed.
    fresh.set_observer([&observed](const TimedInput&) { observed = true; });
    fresh.hold(input.held_state());
    // This input belongs to no engine, so the test begins the frame itself.
    fresh.on_frame_begin();
    EXPECT_TRUE(fresh.key_held(Key::up));
    EXPECT_FALSE(fresh.key_pressed(Key::up)) << "held from before, not pressed now";
    EXPECT_TRUE(fresh.gamepad_connected());
    EXPECT_TRUE(fresh.gamepad_button_held(GamepadButton::south));
    EXPECT_EQ(fresh.gamepad_axis(GamepadAxis::left_x), -0.75f);
    EXPECT_EQ(fresh.acceleration(), Vec3(0.1f, 0.0f, -1.0f));
    EXPECT_FALSE(observed) << "a recording of the fresh input's run holds it in its header, not as events";
    EXPECT_TRUE(Input().held_state().empty());
}

TEST_F(InputTest, GamepadBackButtonIsTheBackKeyToo) {
    // The pad's back button and the escape key feed the same pair of queries, with the same
    // one-frame press.
    frame({GamepadConnection{true}, GamepadButtonInput{GamepadButton::back, true}});
    EXPECT_TRUE(input.back_pressed());
    frame();
    EXPECT_FALSE(input.back_pressed());
    EXPECT_TRUE(input.back_held());
}

TEST_F(InputTest, JoystickButtonsOneAndTwoAreBrakeAndThrottle) {
    // An idle pad is checked first, so a connection alone must hold neither button.
    frame({GamepadConnection{true}});
    EXPECT_FALSE(input.joystick_button_held(1, 1));
    EXPECT_FALSE(input.joystick_button_held(1, 2));

    frame({GamepadButtonInput{GamepadButton::west, true}});
    EXPECT_TRUE(input.joystick_button_held(1, 1)) << "the west face button brakes";
    EXPECT_FALSE(input.joystick_button_held(1, 2));
    EXPECT_FALSE(input.joystick_button_held(2, 1)) << "only one gamepad is joystick 1";

    // The brake goes up and the trigger is pulled in the same frame, so button 1 must let go just
    // as button 2 takes over.
    frame({GamepadButtonInput{GamepadButton::west, false}, GamepadAxisInput{GamepadAxis::right_trigger, 0.8f}});
    EXPECT_FALSE(input.joystick_button_held(1, 1));
    EXPECT_TRUE(input.joystick_button_held(1, 2)) << "a pulled right trigger is the throttle";

    frame({GamepadAxisInput{GamepadAxis::right_trigger, 0.3f}, GamepadButtonInput{GamepadButton::south, true}});
    EXPECT_TRUE(input.joystick_button_held(1, 2)) << "the south face button is the throttle too";
    EXPECT_FALSE(input.joystick_button_held(1, 3)) << "no other button is bound";
}

TEST_F(InputTest, UnpluggedGamepadLetsGoOfEverything) {
    frame({GamepadConnection{true}, GamepadButtonInput{GamepadButton::south, true},
           GamepadAxisInput{GamepadAxis::left_x, 1.0f}});
    // Proves the throttle was really held; otherwise the check after unplugging could succeed
    // without anything having been let go.
    ASSERT_TRUE(input.joystick_button_held(1, 2));
    // No button release and no axis return is sent, so the disconnection alone has to clear both.
    frame({GamepadConnection{false}});
    EXPECT_FALSE(input.joystick_button_held(1, 2)) << "the throttle must not stay open after the pad is gone";
    EXPECT_EQ(input.axis_raw("Horizontal"), 0.0f);
}

TEST_F(InputTest, TiltIsZeroUntilASourceReportsIt) {
    EXPECT_EQ(input.acceleration(), Vec3(0.0f)) << "a desktop has no accelerometer";
    EXPECT_EQ(input.screen_orientation(), ScreenOrientation::landscape_left);
    frame({TiltInput{Vec3(0.3f, -0.1f, -0.9f)}});
    EXPECT_EQ(input.acceleration(), Vec3(0.3f, -0.1f, -0.9f));
}

// Records what the sink is given as short text such as "3 cancel", so that order, pointer id and
// phase can be compared in a single list.
class PointerSinkTest : public InputTest {
protected:
    std::vector<std::string> seen;

    void SetUp() override {
        input.set_pointer_sink([this](const PointerInput& p) {
            // Indexed by the numeric value of the phase, so the words must stay in the order of
            // PointerPhase's enumerators.
            static const char* phases[] = {"down", "move", "up", "cancel"};
            seen.push_back(std::to_string(p.id) + " " + phases[static_cast<int>(p.phase)]);
        });
    }
};

TEST_F(PointerSinkTest, PointersReachTheSinkInOrderAndStrayMovesAreDropped) {
    // Seven events go in and five come out. Pointer 0's first move is dropped because it is not
    // yet down, and pointer 3's release is dropped because the cancel has already ended it.
    frame({PointerInput{0, PointerPhase::moved, {5, 5}}, PointerInput{0, PointerPhase::pressed, {10, 10}},
           PointerInput{3, PointerPhase::pressed, {50, 50}}, PointerInput{0, PointerPhase::moved, {12, 10}},
           PointerInput{0, PointerPhase::released, {12, 10}}, PointerInput{3, PointerPhase::cancelled, {50, 50}},
           PointerInput{3, PointerPhase::released, {50, 50}}});
    EXPECT_EQ(seen, (std::vector<std::string>{"0 down", "3 down", "0 move", "0 up", "3 cancel"}))
        << "a move with nothing pressed and a second lift of the same finger go nowhere";
    // Released and cancelled pointers both leave the count, so nothing stays down.
    EXPECT_EQ(input.pointer_count(), 0u);
}

TEST_F(PointerSinkTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    input.set_multi_touch_enabled(false);
    // Finger 2's first press and release both vanish while finger 1 is down. Once finger 1 has
    // lifted, finger 2's next press is accepted, under its own id.
    frame({PointerInput{1, PointerPhase::pressed, {0, 0}}, PointerInput{2, PointerPhase::pressed, {9, 9}},
           PointerInput{2, PointerPhase::released, {9, 9}}, PointerInput{1, PointerPhase::released, {0, 0}},
           PointerInput{2, PointerPhase::pressed, {9, 9}}});
    EXPECT_EQ(seen, (std::vector<std::string>{"1 down", "1 up", "2 down"}))
        << "a second finger is ignored while the first is down, and may take over once it lifts";
}

}  // namespace
}  // namespace engine
