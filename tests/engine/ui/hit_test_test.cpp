/*
 * Checks which graphic a pointer at a given screen point reaches, and whether a button there takes
 * the click. The first tests ask hit_test directly about two overlapping images, with changes to
 * visibility, groups, masks and canvas order. The button tests go through real taps, the click
 * helper and the shortcut call, which must agree that a covered or hidden button is out of reach.
 * The journal shows which listeners ran.
 */
#include <functional>

#include <gmock/gmock.h>

#include "ui_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two images overlapping at the canvas centre: "Back" first, then "Front" over it.
class Overlap : public testing::UiFixture {
protected:
    // Back spans x 760 to 1060 and Front x 860 to 1160, both at y 390 to 690. The probe at (960,
    // 540) lies inside both, so the answer depends on order and state alone.
    Image& back = ui::image(root, "Back", ui::at(Vec2(0.5f), Vec2(-50, 0), Vec2(300, 300)));
    Image& front = ui::image(root, "Front", ui::at(Vec2(0.5f), Vec2(50, 0), Vec2(300, 300)));
    const Vec2 centre = canvas.canvas_to_screen(Vec2(960, 540));

    // A miss gives a null pointer, which is turned into the word "nothing" so that the table can
    // expect it like a name.
    std::string hit_name() const {
        const Graphic* hit = ui.hit_test(centre);
        return hit ? hit->object().name() : "nothing";
    }
};

struct OverlapCase {
    const char* name;
    // Applied to the fresh pair of images just before the hit test, so a case holds just its
    // difference from the plain overlap.
    std::function<void(Image& back, Image& front)> change;
    const char* expected;
};

class OverlapTable : public Overlap, public ::testing::WithParamInterface<OverlapCase> {};

// Where Front cannot be hit, the pointer must fall through to Back. A front image whose own colour
// is clear still catches it, unlike one under a group at alpha 0.
TEST_P(OverlapTable, TopmostVisibleTargetWins) {
    GetParam().change(back, front);
    EXPECT_EQ(hit_name(), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTable,
    ::testing::Values(
        OverlapCase{"later sibling is on top", [](Image&, Image&) {}, "Front"},
        OverlapCase{"inactive front object", [](Image&, Image& f) { f.object().set_active(false); }, "Back"},
        OverlapCase{"front image disabled", [](Image&, Image& f) { f.set_enabled(false); }, "Back"},
        OverlapCase{"front not a raycast target", [](Image&, Image& f) { f.set_raycast_target(false); }, "Back"},
        OverlapCase{"front under a group letting pointers through",
                    [](Image&, Image& f) { f.object().add_component<CanvasGroup>().set_blocks_raycasts(false); },
                    "Back"},
        OverlapCase{"front under a group at alpha 0",
                    [](Image&, Image& f) { f.object().add_component<CanvasGroup>().set_alpha(0.0f); }, "Back"},
        OverlapCase{"a clear front image is an invisible hit area",
                    [](Image&, Image& f) { f.set_colour(Vec4(1, 1, 1, 0)); }, "Front"},
        OverlapCase{"both switched off",
                    [](Image& b, Image& f) {
                        b.set_enabled(false);
                        f.object().set_active(false);
                    },
                    "nothing"}),
    [](const auto& param_info) { return testing::case_name(param_info.param.name); });

// The tree order is compared first, then the canvas order. BackChild fills Back, so it covers the
// probe too, but its parent's place in the tree still puts it under Front.
TEST_F(Overlap, ChildIsOverItsParentAndHigherSortOrderOverEverything) {
    ui::image(back.object(), "BackChild", ui::fill());
    EXPECT_EQ(hit_name(), "Front") << "a later sibling of the parent still covers the parent's child";
    front.object().set_active(false);
    EXPECT_EQ(hit_name(), "BackChild") << "a child is drawn, and hit, over its parent";

    // A canvas created later but sorted below must stay under; one sorted above covers all.
    Canvas& below = ui::canvas(engine.world(), "Below", -1);
    ui::image(below.object(), "BelowImage", ui::fill());
    EXPECT_EQ(hit_name(), "BackChild") << "a canvas with a lower sort order is under";
    // The same image goes from under to over the fixture's canvas by its sort order alone, so a
    // changed order must take effect at the next hit test.
    below.set_sort_order(1);
    EXPECT_EQ(hit_name(), "BelowImage") << "a canvas with a higher sort order is on top";
}

TEST_F(Overlap, MaskClipsPointersToItsRectangle) {
    // Front's top right corner is at (1160, 690), so the mask covers x 1060 to 1160 and y 590 to
    // 690.
    Object& viewport = ui::panel(front.object(), "Viewport", ui::at(Vec2(1.0f), Vec2(0.0f), Vec2(100, 100)));
    viewport.add_component<RectMask>();
    // A big child under a 100 × 100 mask in the front's top-right corner.
    ui::image(viewport, "Clipped", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(2000, 2000)));
    // The child spans x 110 to 2110, so its own rectangle does contain the canvas centre. The mask
    // is the one thing that keeps it from being hit there.
    EXPECT_EQ(hit_name(), "Front") << "outside the mask the clipped child must not catch the pointer";
    // This is (1150, 680), ten units in from Front's top right corner and therefore inside the
    // mask.
    const Vec2 inside_mask = canvas.canvas_to_screen(Vec2(960 + 50 + 150 - 10, 540 + 150 - 10));
    const Graphic* hit = ui.hit_test(inside_mask);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().name(), "Clipped") << "inside the mask the child is hit";
}

class ButtonHits : public testing::UiFixture {};

TEST_F(ButtonHits, InactiveParentHidesItsButtons) {
    Object& panel = ui::panel(root, "Panel");
    Button& play = journalled_button(panel, "Play", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(200, 100)));
    panel.set_active(false);
    EXPECT_FALSE(ui.click(play.object())) << "a button under an inactive parent is not clickable";
    // The helper refused above; the tap sends real pointer input to the same place, so that both
    // ways in are checked.
    tap(1, screen_centre(play.object()));
    EXPECT_THAT(journal, IsEmpty()) << "no listener of a hidden button may run";
    panel.set_active(true);
    EXPECT_TRUE(ui.click("Play"));
    EXPECT_THAT(journal, ElementsAre("press Play", "release Play", "click Play"));
}

TEST_F(ButtonHits, NonInteractableButtonSwallowsTheClick) {
    // Under is created first and is larger, so Over lies on top of its middle. A tap at their
    // shared centre meets Over, and must stop there although Over does not react.
    journalled_button(root, "Under", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(400, 400)));
    Button& over = journalled_button(root, "Over", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(200, 200)));
    over.set_interactable(false);
    tap(1, screen_centre(over.object()));
    EXPECT_THAT(journal, IsEmpty()) << "neither the non-interactable button nor the one under it may be called";
    EXPECT_FALSE(ui.click(over.object())) << "the helper reports that the click was not taken";
    EXPECT_FALSE(ui.click("Under")) << "the covered button cannot be clicked through the helper either";
    EXPECT_THAT(journal, IsEmpty());

    over.set_interactable(true);
    // The button itself is interactable again, so the swallowed click now comes from the group's
    // flag alone.
    over.object().add_component<CanvasGroup>().set_interactable(false);
    tap(1, screen_centre(over.object()));
    EXPECT_THAT(journal, IsEmpty()) << "a non-interactable canvas group also swallows the click";
}

// The shortcut obeys the same reach rules as a finger, but goes straight to the click: no press or
// release is written and no pointer is left down.
TEST_F(ButtonHits, AShortcutClicksOnlyAButtonAFingerCouldReach) {
    Button& under = journalled_button(root, "Under", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(400, 400)));
    Button& over = journalled_button(root, "Over", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(200, 200)));
    EXPECT_FALSE(ui.activate(under.object())) << "a covered button stays covered for a shortcut";
    over.set_interactable(false);
    EXPECT_FALSE(ui.activate(over.object())) << "and a non-interactable one stays shut";
    EXPECT_THAT(journal, IsEmpty());
    over.set_interactable(true);
    EXPECT_TRUE(ui.activate(over.object()));
    EXPECT_THAT(journal, ElementsAre("click Over")) << "a shortcut clicks, with no press or release of a finger";
    EXPECT_FALSE(ui.is_pointer_down(1));
}

TEST_F(ButtonHits, LabelLeadsToItsButtonAndCoverBlocksIt) {
    Button& button = ui::button(root, "Next", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(300, 100)), {}, "Next level");
    int clicks = 0;
    // The listener holds a reference to the local counter, so it may run just while this test's
    // body is active.
    button.on_click().add_listener([&clicks] { ++clicks; });
    const Graphic* hit = ui.hit_test(screen_centre(button.object()));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().name(), "Text") << "the label is on top";
    EXPECT_TRUE(ui.click(button.object())) << "a hit on the label is a hit on its button";
    EXPECT_EQ(clicks, 1);

    // The popup has no button of its own, yet as a later sibling filling the canvas it must stop
    // both the helper and a tap. The counter staying at 1 shows that neither got through.
    ui::image(root, "Popup", ui::fill());
    EXPECT_FALSE(ui.click("Next")) << "a covered button is not clickable";
    tap(1, screen_centre(button.object()));
    EXPECT_EQ(clicks, 1) << "a real tap on the cover must not reach the button either";
}

}  // namespace
}  // namespace engine
