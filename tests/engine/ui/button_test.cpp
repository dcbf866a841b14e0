/*
 * Drives buttons with pointer events and helper calls, and compares the order of press, release
 * and click entries that the buttons write into one shared journal. Pointer calls only queue
 * input; it takes effect at process_input or in the next step_frame, so a check has to come after
 * one of the two. Tests clear the journal between phases to compare just the newest entries. Later
 * tests follow a button through being hidden, disabled, destroyed or bound to a controller, and
 * check the count of buttons open to the keys.
 */
#include <gmock/gmock.h>

#include "ui_fixture.h"
#include "tests/support/case_names.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two riding buttons side by side, held by two fingers at once.
class HoldButtons : public testing::UiFixture {
protected:
    // The anchor is also the pivot, so on the 1920 by 1080 canvas this button spans x 1620 to 1820
    // and y 100 to 300, while Brake mirrors it at x 100 to 300.
    Button& forward = journalled_button(root, "Forward", ui::at(Vec2(1, 0), Vec2(-100, 100), Vec2(200, 200)));
    Button& brake = journalled_button(root, "Brake", ui::at(Vec2(0, 0), Vec2(100, 100), Vec2(200, 200)));
    // Canvas y grows upwards, so y 900 is far above both buttons, which end at y 300. A finger
    // here is over neither of them.
    const Vec2 nowhere = canvas.canvas_to_screen(Vec2(960, 900));
};

struct LiftCase {
    const char* name;
    bool forward_first;
    bool lift_outside;
};

class TwoFingers : public HoldButtons, public ::testing::WithParamInterface<LiftCase> {};

// Finger 1 holds Forward and finger 2 holds Brake throughout. The case chooses which finger lifts
// first and whether it slides off its button before lifting, and the release must follow the
// finger's own press in either order.
TEST_P(TwoFingers, EachLiftReleasesTheButtonItsFingerPressed) {
    const LiftCase& c = GetParam();
    ui.pointer_down(1, screen_centre(forward.object()));
    ui.pointer_down(2, screen_centre(brake.object()));
    ui.process_input();
    ASSERT_THAT(journal, ElementsAre("press Forward", "press Brake"));
    EXPECT_TRUE(forward.pressed() && brake.pressed()) << "both buttons are held at once";
    journal.clear();

    const int first = c.forward_first ? 1 : 2;
    const int second = c.forward_first ? 2 : 1;
    // Lifts one finger and processes the input at once, so that the journal is complete when it is
    // checked. For a lift outside, the finger is moved off first, as a real drag would do.
    auto lift = [&](int finger) {
        const Vec2 own = screen_centre((finger == 1 ? forward : brake).object());
        if (c.lift_outside) ui.pointer_move(finger, nowhere);
        ui.pointer_up(finger, c.lift_outside ? nowhere : own);
        ui.process_input();
    };
    lift(first);
    const std::string first_name = c.forward_first ? "Forward" : "Brake";
    const std::string second_name = c.forward_first ? "Brake" : "Forward";
    if (c.lift_outside) {
        EXPECT_THAT(journal, ElementsAre("release " + first_name)) << c.name << ": released, and no click";
    } else {
        EXPECT_THAT(journal, ElementsAre("release " + first_name, "click " + first_name)) << c.name;
    }
    // This is the button that was not lifted: its state must not change because another finger
    // went up.
    EXPECT_TRUE((c.forward_first ? brake : forward).pressed()) << c.name << ": the other finger still holds";
    journal.clear();

    lift(second);
    // Just the first entry is compared, because a lift over the button adds a click after the
    // release and a lift outside does not. The check therefore fits both kinds of case.
    EXPECT_EQ(journal.front(), "release " + second_name) << c.name;
    EXPECT_FALSE(forward.pressed() || brake.pressed()) << c.name << ": nothing is held after both lifts";
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoFingers,
                         ::testing::Values(LiftCase{"forward first", true, false},
                                           LiftCase{"brake first", false, false},
                                           LiftCase{"forward first, lifted outside", true, true},
                                           LiftCase{"brake first, lifted outside", false, true}),
                         harness::NamedCase());

TEST_F(HoldButtons, ClickNeedsTheLiftOverThePressedButton) {
    // Down on Forward, slide onto Brake, lift there: Forward releases, nobody clicks, Brake never pressed.
    ui.pointer_down(1, screen_centre(forward.object()));
    ui.pointer_move(1, screen_centre(brake.object()));
    ui.pointer_up(1, screen_centre(brake.object()));
    ui.process_input();
    EXPECT_THAT(journal, ElementsAre("press Forward", "release Forward"));
    journal.clear();

    // Sliding off and back before lifting still clicks.
    ui.pointer_down(0, screen_centre(forward.object()));
    // The slide off, the return and the lift are all queued before a single process_input, so the
    // events must be handled in order and the click decided by where the finger is at the lift.
    ui.pointer_move(0, nowhere);
    ui.pointer_move(0, screen_centre(forward.object()));
    ui.pointer_up(0, screen_centre(forward.object()));
    ui.process_input();
    EXPECT_THAT(journal, ElementsAre("press Forward", "release Forward", "click Forward"));
}

TEST_F(HoldButtons, ReleaseFollowsPressEvenWhenTheButtonIsSwitchedOffMeanwhile) {
    ASSERT_TRUE(ui.press("Forward"));
    // The button is hidden and made non-interactable while a finger still holds it. Listeners that
    // started something on the press still need the release to stop it, so the release must come
    // through, but without a click.
    forward.object().set_active(false);
    forward.set_interactable(false);
    EXPECT_TRUE(ui.release("Forward")) << "the helper finds the held button although its object is inactive";
    EXPECT_THAT(journal, ElementsAre("press Forward", "release Forward")) << "a hidden button is not clicked";
    EXPECT_FALSE(ui.release("Forward")) << "no finger holds it any more";
}

TEST_F(HoldButtons, DestroyedButtonDropsItsRelease) {
    ASSERT_TRUE(ui.press(forward.object()));
    engine.world().destroy(forward.object());
    // The frame step comes between the destroy and the lift, so the lift is processed when the
    // button it was pressed on is already gone.
    engine.step_frame();
    ui.pointer_up(1, nowhere);
    ui.process_input();
    EXPECT_THAT(journal, ElementsAre("press Forward")) << "a destroyed button gets nothing, and nothing crashes";
    EXPECT_FALSE(ui.is_pointer_down(1));
}

TEST_F(HoldButtons, NonInteractableButtonIsNeitherPressedNorReleased) {
    // The press returns false, yet the finger stays down, which is why the release helper can
    // still return true. Since no press was recorded there is no release entry, and the click
    // depends on the button being interactable again at the lift.
    brake.set_interactable(false);
    EXPECT_FALSE(ui.press("Brake")) << "the press is swallowed";
    EXPECT_FALSE(brake.pressed());
    brake.set_interactable(true);
    EXPECT_TRUE(ui.release("Brake")) << "the finger that went down is still lifted";
    EXPECT_THAT(journal, ElementsAre("click Brake"))
        << "no release without a press; interactable again at the lift, it clicks";
}

// Records, during its frame step, whether the button is held.
class HoldWatcher : public Behaviour {
public:
    // Both arguments are kept as references, so the button and the vector must stay alive for as
    // long as the watcher is stepped.
    HoldWatcher(const Button& button, std::vector<bool>& seen) : button_(button), seen_(seen) {}
    void on_frame_step() override { seen_.push_back(button_.pressed()); }

private:
    const Button& button_;
    std::vector<bool>& seen_;
};

// Three frames are stepped: one before any input, one after the queued press and one after the
// queued lift. The watcher notes false, true and false, so the input must be handled ahead of the
// behaviours in the same frame.
TEST_F(HoldButtons, QueuedInputReachesButtonsBeforeTheFrameStep) {
    std::vector<bool> seen;
    engine.world().create("Watcher").add_component<HoldWatcher>(forward, seen);
    engine.step_frame();
    ui.pointer_down(0, screen_centre(forward.object()));
    EXPECT_THAT(journal, IsEmpty()) << "input waits for the frame";
    engine.step_frame();
    ui.pointer_up(0, screen_centre(forward.object()));
    engine.step_frame();
    EXPECT_THAT(seen, ElementsAre(false, true, false)) << "the frame that gets the input sees its effect";
    EXPECT_THAT(journal, ElementsAre("press Forward", "release Forward", "click Forward"));
}

/// A controller whose operations the binders call.
struct Controller : Behaviour {
    std::vector<std::string> calls;
    void Go() { calls.push_back("Go"); }
    void Hold() { calls.push_back("Hold"); }
    void Let() { calls.push_back("Let"); }
};

TEST_F(HoldButtons, BindersCallTheControllerOnlyWhileItLives) {
    Object& controller_object = engine.world().create("Controller");
    Controller& controller = controller_object.add_component<Controller>();
    // Two listeners on one click run in the order they were bound, which is why Go comes before
    // Called below.
    ui::on_click(forward, controller, &Controller::Go);
    ui::on_click_call(forward, controller, [](Controller& target) { target.calls.push_back("Called"); });
    ui::on_hold(brake, controller, &Controller::Hold, &Controller::Let);

    ASSERT_TRUE(ui.click("Forward"));
    ASSERT_TRUE(ui.press("Brake"));
    ASSERT_TRUE(ui.release("Brake"));
    EXPECT_THAT(controller.calls, ElementsAre("Go", "Called", "Hold", "Let"));

    // From here on the controller reference must not be used, because its object is destroyed. The
    // checks below look at the helpers' results and leave controller.calls alone.
    engine.world().destroy(controller_object);
    engine.step_frame();
    EXPECT_TRUE(ui.click("Forward")) << "the button still takes the tap; the listener finds no controller and does nothing";
    EXPECT_TRUE(ui.press("Brake"));
}

// The count the keys' focus reads to skip its walk: it must never miss a button a walk could find.
TEST_F(HoldButtons, KeyFocusableCountFollowsActivationTheFlagAndRemoval) {
    EXPECT_EQ(ui.key_focusable_buttons(), 2) << "both riding buttons, on active objects";
    forward.set_key_focusable(false);
    forward.set_key_focusable(false);
    EXPECT_EQ(ui.key_focusable_buttons(), 1) << "a hold control that has keys of its own, said twice, counts once less";

    Object& panel = ui::panel(root, "Panel");
    panel.set_active(false);
    // The button is created under a panel that is already inactive, so it must not be counted at
    // creation, but it has to join the count once the panel is shown.
    Button& hidden = ui::button(panel, "Hidden", ui::at(Vec2(0.5f), Vec2(0), Vec2(100)));
    EXPECT_EQ(ui.key_focusable_buttons(), 1) << "a button built under a hidden panel";
    panel.set_active(true);
    EXPECT_EQ(ui.key_focusable_buttons(), 2) << "the panel shows";
    root.set_active(false);
    EXPECT_EQ(ui.key_focusable_buttons(), 0) << "the whole canvas hidden";
    // The flag changes while the canvas is hidden, so the count stays at 0 now. Showing the root
    // then brings back Forward, Brake and Hidden together, which makes 3.
    forward.set_key_focusable(true);
    EXPECT_EQ(ui.key_focusable_buttons(), 0) << "open to the keys again, but still hidden";
    root.set_active(true);
    EXPECT_EQ(ui.key_focusable_buttons(), 3);

    // Removing the component leaves its object alive, while the destroy below takes the whole
    // object away. The count has to drop by one on both paths.
    hidden.object().remove_component(hidden);
    EXPECT_EQ(ui.key_focusable_buttons(), 2) << "a removed button";
    engine.world().destroy(brake.object());
    engine.step_frame();
    EXPECT_EQ(ui.key_focusable_buttons(), 1) << "a destroyed button";
}

}  // namespace
}  // namespace engine
