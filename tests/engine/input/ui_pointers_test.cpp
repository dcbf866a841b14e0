/*
 * Follows pointers from the input module into the UI's buttons, both from queued finger events and
 * from presses scripted through the UI. The fixture connects the two modules, builds two buttons
 * and counts their press and release callbacks, so tests can check the held state and the number
 * of notifications separately. Queued fingers take effect in the next frame, whereas scripted ones
 * act at once but still pass through the input, where an observer sees them and the multi-touch
 * rule applies.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/ui_pointers.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

/// Two hold buttons side by side, counting their presses and releases, with
/// the input module handing pointers to the UI as the desktop wires it.
class HoldButtons : public ::testing::Test {
protected:
    struct Counts {
        int presses = 0;
        int releases = 0;
    };

    Engine engine;
    Input& input = engine.add_module<Input>(std::make_unique<Input>());
    UiSystem& ui = engine.add_module<UiSystem>(std::make_unique<UiSystem>(engine));
    Counts throttle_counts;
    Counts brake_counts;
    Button* throttle = nullptr;
    Button* brake = nullptr;

    void SetUp() override {
        // Without this connection the queued fingers would stop at the input and no button would
        // react.
        send_pointers_to_ui(input, ui);
        Canvas& canvas = ui::canvas(engine.world(), "Canvas");
        throttle = &hold_button(canvas.object(), "Throttle", Vec2(-400.0f, 0.0f), throttle_counts);
        brake = &hold_button(canvas.object(), "Brake", Vec2(400.0f, 0.0f), brake_counts);
        // One frame runs before any test asks centre for a button's place on screen.
        engine.step_frame();
    }

    Button& hold_button(Object& parent, std::string name, Vec2 position, Counts& counts) {
        Button& button = ui::button(parent, std::move(name), ui::at(Vec2(0.5f), position, Vec2(300.0f)));
        // The listeners keep a reference to the counts, so whatever is passed in must live as long
        // as the button can still fire.
        button.on_press().add_listener([&counts] { ++counts.presses; });
        button.on_release().add_listener([&counts] { ++counts.releases; });
        return button;
    }

    static Vec2 centre(const Button& button) {
        return button.object().get_component<RectTransform>()->screen_rect().center();
    }

    // Puts one event in one frame, so the checks after a call see the effect of that event alone.
    void finger(int id, PointerPhase phase, Vec2 where) {
        input.queue(PointerInput{id, phase, where});
        engine.step_frame();
    }
};

TEST_F(HoldButtons, EachFingerHoldsItsOwnButtonUntilItLifts) {
    finger(1, PointerPhase::pressed, centre(*throttle));
    EXPECT_TRUE(throttle->pressed()) << "a finger down on the throttle must hold it in the same frame";
    EXPECT_EQ(throttle_counts.presses, 1);

    finger(2, PointerPhase::pressed, centre(*brake));
    EXPECT_TRUE(throttle->pressed());
    EXPECT_TRUE(brake->pressed()) << "a second finger holds a second button at the same time";

    finger(1, PointerPhase::released, centre(*throttle));
    EXPECT_FALSE(throttle->pressed());
    EXPECT_EQ(throttle_counts.releases, 1);
    EXPECT_TRUE(brake->pressed()) << "lifting one finger must not release the other button";

    // The brake's finger slides off before lifting: the release still comes.
    finger(2, PointerPhase::moved, Vec2(5.0f, 5.0f));
    // The point is well away from the brake, so the release has to be matched by finger id and not
    // by what lies under the finger.
    finger(2, PointerPhase::released, Vec2(5.0f, 5.0f));
    EXPECT_FALSE(brake->pressed());
    EXPECT_EQ(brake_counts.releases, 1);
}

TEST_F(HoldButtons, MouseAndCancelledTouchBothLetGo) {
    finger(0, PointerPhase::pressed, centre(*brake));
    EXPECT_TRUE(brake->pressed()) << "the mouse is pointer 0 and presses like a finger";
    finger(0, PointerPhase::released, centre(*brake));
    EXPECT_FALSE(brake->pressed());

    finger(4, PointerPhase::pressed, centre(*throttle));
    finger(4, PointerPhase::cancelled, centre(*throttle));
    EXPECT_FALSE(throttle->pressed()) << "a touch the system takes away must release its button";
    // A cancel notifies release listeners just as a lift does, and exactly once.
    EXPECT_EQ(throttle_counts.releases, 1);
}

/// What an observer of the input saw: each event's kind, pointer phase and timing.
struct Seen {
    // The index of the event's alternative in the InputEvent variant.
    std::size_t kind;
    InputTiming when;
    bool operator==(const Seen&) const = default;
};

TEST_F(HoldButtons, ScriptedFingersPassTheInputDoorStampedBetweenFrames) {
    std::vector<Seen> seen;
    input.set_observer([&seen](const TimedInput& event) { seen.push_back({event.event.index(), event.when}); });
    // Frames already begun plus one is the number of the frame that the coming step will begin.
    const std::uint64_t next = input.frames_begun() + 1;
    // Queued before the scripted press yet seen after it: the key waits for its frame, while the
    // press goes through immediately.
    input.queue(KeyInput{Key::up, true});

    ASSERT_TRUE(ui.press("Throttle"));
    EXPECT_TRUE(throttle->pressed()) << "a scripted press takes effect at once";
    EXPECT_EQ(input.pointer_count(), 1u) << "the input knows the scripted finger is down";
    EXPECT_FALSE(input.key_held(Key::up)) << "the queued key waits for its frame";
    engine.step_frame();
    ASSERT_TRUE(ui.release("Throttle"));
    EXPECT_FALSE(throttle->pressed());

    // Taken from sample events rather than written as numbers, so reordering the variant's
    // alternatives does not break the test.
    const std::size_t key = InputEvent(KeyInput{}).index();
    const std::size_t pointer = InputEvent(PointerInput{}).index();
    // In each timing, true marks an event applied ahead of the numbered frame and false one
    // applied as it begins. The release comes after one step, hence next + 1.
    EXPECT_EQ(seen, (std::vector<Seen>{{pointer, {next, true}}, {key, {next, false}}, {pointer, {next + 1, true}}}))
        << "the press before frame " << next << ", the key at its start, the lift before the frame after";
}

TEST_F(HoldButtons, AScriptedSecondFingerIsTurnedAwayWhileMultiTouchIsOff) {
    input.set_multi_touch_enabled(false);
    ASSERT_TRUE(ui.press("Throttle"));
    // The throttle's scripted finger is still down, so this press is refused: it returns false and
    // the brake's listener is not called.
    EXPECT_FALSE(ui.press("Brake")) << "a second finger must not reach the brake";
    EXPECT_FALSE(brake->pressed());
    EXPECT_EQ(brake_counts.presses, 0);
}

}  // namespace
}  // namespace engine
