/*
 * Sends simulated drags to a scroll rectangle and checks where its content ends up, which drag
 * hooks fire and whether buttons inside still click. Pointer calls are followed by process_input,
 * and the content's anchored position is then compared with the distance dragged. A journal shared
 * by drag hooks and button listeners records the order of events across both. Gliding after the
 * lift happens in engine frames, so those tests step the engine themselves.
 */
#include <gmock/gmock.h>

#include "ui_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::near;

// Writes each drag hook with the content's anchored x at that moment.
class DragJournal : public Behaviour {
public:
    // Takes the vector by reference, so it must outlive every later hook call; the fixture's
    // journal does, being declared before the engine.
    explicit DragJournal(std::vector<std::string>& journal) : journal_(journal) {}

    void on_begin_drag(const PointerEvent&) override { note("begin"); }
    void on_drag(const PointerEvent&) override { note("drag"); }
    void on_end_drag(const PointerEvent&) override { note("end"); }

private:
    // Looks the ScrollRect up on its own object at the moment of the call, so the entry shows how
    // far the content had moved when the hook ran. The cast drops the fraction: 60.7 is written as
    // 60.
    void note(const char* hook) {
        const float x = object().get_component<ScrollRect>()->content()->anchored_position().x;
        journal_.push_back(std::string(hook) + "@" + std::to_string(int(x)));
    }

    std::vector<std::string>& journal_;
};

// Inside namespace engine, testing:: means engine::testing, where UiFixture lives; GoogleTest's
// own names need the leading colons of ::testing.
class Scrolling : public testing::UiFixture {
protected:
    // These three references are initialised in the order they are declared: content and
    // drag_journal both read scroll, so scroll has to stay first.
    ScrollRect& scroll = ui::scroll_rect(root, "Levels", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(800, 600)), true, false);
    RectTransform& content = *scroll.content();
    DragJournal& drag_journal = scroll.object().add_component<DragJournal>(journal);

    Vec2 viewport_centre() const { return screen_centre(scroll.object()); }
};

TEST_F(Scrolling, DragHooksComeInOrderAndTheFirstSeesWhereTheDragBegan) {
    ASSERT_TRUE(ui.drag(scroll, Vec2(90, 0), 3));
    // Three moves of 30 units each. The first starts the drag, and both begin and the first drag
    // still see the content at 0; the second brings it to the full 60, so the first 30 are
    // delayed, not lost.
    EXPECT_THAT(journal, ElementsAre("begin@0", "drag@0", "drag@60", "drag@90", "end@90"));
    EXPECT_FALSE(scroll.dragging());
}

TEST_F(Scrolling, DisabledBehaviourAndOtherObjectsHearNothing) {
    drag_journal.set_enabled(false);
    // With inertia off nothing is added after the lift, so the content can be expected at the
    // drag's exact length.
    scroll.set_inertia(false);
    std::vector<std::string> child_journal;
    content.object().add_component<DragJournal>(child_journal);
    ASSERT_TRUE(ui.drag(scroll, Vec2(-200, 0), 2));
    EXPECT_THAT(journal, IsEmpty()) << "a disabled behaviour gets no drag hooks";
    EXPECT_THAT(child_journal, IsEmpty()) << "only behaviours on the scroll rectangle's own object get them";
    EXPECT_NEAR(content.anchored_position().x, -200, 1e-3f) << "the content still follows the drag";
}

// The offset is what the drag adds to the starting position, not the final position. A
// switched-off axis has 0 there.
struct AxisCase {
    const char* name;
    bool horizontal;
    bool vertical;
    Vec2 expected_offset;  // canvas units
};

// Scrolling already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DragAxes : public Scrolling, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(DragAxes, ContentMovesByTheDragInCanvasUnits) {
    const AxisCase& c = GetParam();
    // At 1280 × 720 one pixel is 1.5 canvas units.
    ui.set_screen_size(Vec2(1280, 720));
    scroll.set_horizontal(c.horizontal);
    scroll.set_vertical(c.vertical);
    content.set_anchored_position(Vec2(40, -30));
    // Read after the screen size is set, because the rectangle's centre in pixels depends on it.
    const Vec2 start = viewport_centre();
    // 200 px right and 100 px down the screen, in several moves.
    ui.pointer_down(1, start);
    ui.pointer_move(1, start + Vec2(50, 25));
    ui.pointer_move(1, start + Vec2(120, 70));
    ui.pointer_move(1, start + Vec2(200, 100));
    ui.process_input();
    // 200 px × 1.5 = 300 to the right, and 100 px down the screen is -150, as canvas y grows
    // upwards. With both axes on, (40, -30) becomes (340, -180); starting away from zero shows
    // that the drag adds to the position instead of replacing it.
    EXPECT_TRUE(near(content.anchored_position(), Vec2(40, -30) + c.expected_offset)) << c.name;
    // Lifts where the last move ended, so a change from here on could only come from the lift
    // itself.
    ui.pointer_up(1, start + Vec2(200, 100));
    ui.process_input();
    EXPECT_TRUE(near(content.anchored_position(), Vec2(40, -30) + c.expected_offset))
        << c.name << ": lifting does not move it further";
}

INSTANTIATE_TEST_SUITE_P(Axes, DragAxes,
                         ::testing::Values(AxisCase{"horizontal", true, false, Vec2(300, 0)},
                                           AxisCase{"vertical", false, true, Vec2(0, -150)},
                                           AxisCase{"both", true, true, Vec2(300, -150)}),
                         [](const auto& param_info) { return testing::case_name(param_info.param.name); });

TEST_F(Scrolling, ShortMoveStaysATapAndALongOneCancelsTheButtonsClick) {
    Button& page_button = journalled_button(content.object(), "Level1", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(200, 200)));
    const Vec2 at = screen_centre(page_button.object());
    ui.pointer_down(1, at);
    // One pixel short of the threshold. The fixture's screen has one pixel per canvas unit, so no
    // scaling blurs this limit.
    ui.pointer_move(1, at + Vec2(UiSystem::default_drag_threshold - 1, 0));
    ui.pointer_up(1, at + Vec2(UiSystem::default_drag_threshold - 1, 0));
    ui.process_input();
    EXPECT_THAT(journal, ElementsAre("press Level1", "release Level1", "click Level1"))
        << "a move below the threshold is still a tap";
    EXPECT_TRUE(near(content.anchored_position(), Vec2(0.0f))) << "and moves nothing";
    journal.clear();

    ui.pointer_down(1, at);
    ui.pointer_move(1, at + Vec2(150, 0));
    ui.pointer_move(1, at);
    ui.pointer_up(1, at);
    ui.process_input();
    // The release stands before begin@0: the button lets go when the drag starts, not when the
    // pointer lifts. The second drag entry is 0 because the pointer has returned to where it went
    // down.
    EXPECT_THAT(journal, ElementsAre("press Level1", "release Level1", "begin@0", "drag@0", "drag@0", "end@0"))
        << "a drag releases the pressed button at once, and no click follows even back over it";
}

TEST_F(Scrolling, ContentGlidesAfterAFlingUnlessInertiaIsOff) {
    ASSERT_TRUE(ui.drag(scroll, Vec2(-300, 0), 5));
    const float released_at = content.anchored_position().x;
    EXPECT_LT(scroll.velocity().x, 0.0f) << "a leftward fling leaves a leftward speed";
    engine.step_frame();
    const float after_one = content.anchored_position().x;
    EXPECT_LT(after_one, released_at) << "the content keeps moving after the lift";
    // 600 frames count as ten seconds here, sixty frames to the second. The speed must then be
    // exactly zero, not merely small.
    for (int frame = 0; frame < 600; ++frame) engine.step_frame();
    EXPECT_EQ(scroll.velocity(), Vec2(0.0f)) << "ten seconds later the glide has stopped";
    const float rest = content.anchored_position().x;
    // The content travelled further left after the first frame, so the glide lasts longer than a
    // single step.
    EXPECT_GT(after_one - rest, 0.0f);

    scroll.set_inertia(false);
    // Puts the content back to 0, so the second drag should leave it at exactly -300.
    content.set_anchored_position(Vec2(0.0f));
    ASSERT_TRUE(ui.drag(scroll, Vec2(-300, 0), 5));
    engine.step_frame();
    EXPECT_NEAR(content.anchored_position().x, -300, 1e-3f) << "without inertia the content stays where it was left";
    EXPECT_EQ(scroll.velocity(), Vec2(0.0f));
}

TEST_F(Scrolling, ZeroVelocityStopsAGlide) {
    ASSERT_TRUE(ui.drag(scroll, Vec2(400, 0), 4));
    // Inertia is still on here, so without this call the next frame would carry the content
    // further, as in the fling test.
    scroll.set_velocity(Vec2(0.0f));
    const Vec2 stopped = content.anchored_position();
    engine.step_frame();
    EXPECT_EQ(content.anchored_position(), stopped);
}

TEST_F(Scrolling, CoveredScrollRectCannotBeDragged) {
    // Created after the scroll rectangle under the same root and filling it, the image lies on top
    // and takes the pointer. The drag then reports false and no hook runs.
    ui::image(root, "Popup", ui::fill());
    EXPECT_FALSE(ui.drag(scroll, Vec2(100, 0), 2));
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
}  // namespace engine
