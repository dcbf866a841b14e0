/*
 * Checks the arithmetic that turns anchors, pivots, offsets and sizes into rectangles, first
 * inside a parent, then for the canvas as a whole and last for paged scrolling. Canvas coordinates
 * grow upwards from the bottom left, while screen coordinates grow downwards from the top left,
 * scaled by the canvas. Tables give the expected rectangles in numbers worked out by hand, and the
 * comparisons allow for rounding.
 */
#include "ui_fixture.h"
#include "tests/support/case_names.h"

namespace engine {
namespace {

using testing::near;

// One way of placing a child in the parent box, with the rectangle and local position that must
// come out. The inputs follow the order in which they are set on the rectangle.
struct AnchorCase {
    const char* name;
    Vec2 anchor_min;
    Vec2 anchor_max;
    Vec2 pivot;
    Vec2 anchored_position;
    Vec2 size_delta;
    UiRect expected_world;  // canvas units
    Vec2 expected_local;    // pivot relative to the parent's pivot
};

// The parent is an 800 × 400 box centred on the 1920 × 1080 canvas: it spans
// x 560..1360, y 340..740, and its pivot sits at (960, 540).
const AnchorCase anchor_cases[] = {
    {"point anchor at the centre", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(100, 50),
     UiRect{Vec2(910, 515), Vec2(100, 50)}, Vec2(0, 0)},
    {"bottom-left corner", Vec2(0.0f), Vec2(0.0f), Vec2(0.0f), Vec2(10, 20), Vec2(100, 50),
     UiRect{Vec2(570, 360), Vec2(100, 50)}, Vec2(-390, -180)},
    {"top-right corner, pivot on the corner", Vec2(1.0f), Vec2(1.0f), Vec2(1.0f), Vec2(-10, -20), Vec2(100, 50),
     UiRect{Vec2(1250, 670), Vec2(100, 50)}, Vec2(390, 180)},
    {"stretched over the parent", Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f),
     UiRect{Vec2(560, 340), Vec2(800, 400)}, Vec2(0, 0)},
    {"stretched with a margin", Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(-40, -20),
     UiRect{Vec2(580, 350), Vec2(760, 380)}, Vec2(0, 0)},
    {"horizontal band, pivot on its bottom edge", Vec2(0.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(0.5f, 0.0f),
     Vec2(0, 10), Vec2(0, 60), UiRect{Vec2(560, 550), Vec2(800, 60)}, Vec2(0, 10)},
    {"point anchor, pivot at the bottom-right", Vec2(0.25f, 0.75f), Vec2(0.25f, 0.75f), Vec2(1.0f, 0.0f),
     Vec2(0.0f), Vec2(200, 100), UiRect{Vec2(560, 640), Vec2(200, 100)}, Vec2(-200, 100)},
    // Reference point = parent min + lerp(min, max, pivot) × parent size = (800, 500).
    {"anchors apart, pivot off-centre", Vec2(0.2f, 0.1f), Vec2(0.6f, 0.5f), Vec2(0.25f, 0.75f), Vec2(5, -5),
     Vec2(10, 20), UiRect{Vec2(722.5f, 360), Vec2(330, 180)}, Vec2(-155, -45)},
};

class Anchoring : public testing::UiFixture, public ::testing::WithParamInterface<AnchorCase> {
protected:
    // Builds the parent and the child from the current case. A call adds a new pair to the canvas,
    // so a test calls it once and keeps the reference.
    RectTransform& child() {
        const AnchorCase& c = GetParam();
        Object& parent = ui::panel(root, "Parent", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(800, 400)));
        RectTransform& rect = *ui::panel(parent, "Child").get_component<RectTransform>();
        rect.set_anchors(c.anchor_min, c.anchor_max);
        rect.set_pivot(c.pivot);
        rect.set_anchored_position(c.anchored_position);
        // The size delta is added to the distance between the anchors. In the case with the
        // anchors apart, that distance is 0.4 of the parent each way, 320 by 160, so a delta of
        // (10, 20) gives 330 by 180. With a point anchor the distance is zero and the delta is the
        // size itself.
        rect.set_size_delta(c.size_delta);
        return rect;
    }
};

// The four values describe one placement and must agree. For the bottom-right pivot the box starts
// at (560, 640) and is 200 by 100, so its pivot lies at (760, 640). Measured from the parent's
// pivot at (960, 540) that is (-200, 100), and the box's own rectangle starts at (-200, 0).
TEST_P(Anchoring, WorldRectLocalPositionAndOwnRect) {
    const AnchorCase& c = GetParam();
    RectTransform& rect = child();
    EXPECT_TRUE(near(rect.world_rect(), c.expected_world)) << c.name;
    EXPECT_TRUE(near(rect.local_position(), c.expected_local)) << c.name;
    EXPECT_TRUE(near(rect.rect(), UiRect{-c.pivot * c.expected_world.size, c.expected_world.size}))
        << c.name << ": the own rect is relative to the pivot";
    EXPECT_TRUE(near(rect.position(), c.expected_world.min + c.pivot * c.expected_world.size))
        << c.name << ": the position is the pivot's";
}

// The local position is measured from the parent's pivot at (960, 540), whatever the anchors are.
// The same (33, -12) must therefore land on the same canvas point in every case.
TEST_P(Anchoring, SettingTheLocalPositionMovesOnlyThePivot) {
    const AnchorCase& c = GetParam();
    RectTransform& rect = child();
    rect.set_local_position(Vec2(33, -12));
    EXPECT_TRUE(near(rect.local_position(), Vec2(33, -12))) << c.name;
    EXPECT_TRUE(near(rect.position(), Vec2(960 + 33, 540 - 12))) << c.name;
    EXPECT_TRUE(near(rect.size(), c.expected_world.size)) << c.name << ": moving must not resize";
    EXPECT_EQ(rect.anchor_min(), c.anchor_min) << c.name << ": moving must not touch the anchors";
}

// Setting a size has to find the size delta that gives it under the present anchors. For the child
// stretched over the 800 by 400 parent, 300 by 120 needs a delta of (-500, -280), and the anchors
// stay at the parent's corners.
TEST_P(Anchoring, SetSizeKeepsAnchorsAndPivotPosition) {
    const AnchorCase& c = GetParam();
    RectTransform& rect = child();
    // Read before the resize, since afterwards there would be nothing to compare the pivot with.
    const Vec2 pivot_before = rect.position();
    rect.set_size(Vec2(300, 120));
    EXPECT_TRUE(near(rect.size(), Vec2(300, 120))) << c.name;
    EXPECT_TRUE(near(rect.position(), pivot_before)) << c.name << ": the pivot must stay where it was";
    EXPECT_EQ(rect.anchor_max(), c.anchor_max) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, Anchoring, ::testing::ValuesIn(anchor_cases), harness::NamedCase());

// A screen size and a match value, where 0 follows the width, 1 follows the height and 0.5 weighs
// both equally.
struct ScaleCase {
    Vec2 screen;
    float match;
    float expected_scale;
};

class CanvasScaling : public testing::UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

// The two ratios are taken against 1920 by 1080 and blended by multiplying, not by adding. A
// screen of 1080 by 1080 has ratios 0.5625 and 1, and at match 0.5 the scale is the root of their
// product, 0.75; a plain average would give 0.78125.
TEST_P(CanvasScaling, ScaleBlendsWidthAndHeightRatios) {
    const ScaleCase& c = GetParam();
    ui.set_screen_size(c.screen);
    canvas.set_match_width_or_height(c.match);
    EXPECT_NEAR(canvas.scale_factor(), c.expected_scale, 1e-5f)
        << "screen " << c.screen.x << " x " << c.screen.y << ", match " << c.match;
    // The tolerance is wider than for the scale because these are lengths in the hundreds and
    // thousands, where the same relative rounding is a larger number.
    EXPECT_TRUE(near(canvas.size(), c.screen / c.expected_scale, 1e-2f)) << "the canvas is the screen over the scale";
    EXPECT_TRUE(near(root.get_component<RectTransform>()->world_rect(), UiRect{Vec2(0.0f), canvas.size()}, 1e-2f))
        << "the canvas object's rect is the whole canvas";
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         ::testing::Values(ScaleCase{Vec2(1920, 1080), 0.5f, 1.0f},
                                           ScaleCase{Vec2(1280, 720), 0.5f, 2.0f / 3.0f},
                                           ScaleCase{Vec2(3840, 2160), 0.5f, 2.0f},
                                           // Twice as wide and half as tall: the ratios 2 and 1/2 blend to 1.
                                           ScaleCase{Vec2(3840, 540), 0.5f, 1.0f},
                                           ScaleCase{Vec2(2560, 1080), 0.0f, 4.0f / 3.0f},
                                           ScaleCase{Vec2(2560, 1080), 1.0f, 1.0f},
                                           ScaleCase{Vec2(1080, 1080), 0.5f, 0.75f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& scale) {
                             // Test names within a suite have to be unique. The screen of 2560 by
                             // 1080 appears twice, so the match value must be part of the name.
                             return harness::case_name(scale.param.screen.x) + "x" +
                                    harness::case_name(scale.param.screen.y) + "_match_" +
                                    harness::case_name(scale.param.match);
                         });

class CanvasSpace : public testing::UiFixture {};

TEST_F(CanvasSpace, ScreenRectsFlipYAndScale) {
    // The scale here is 2/3, so the box of 192 by 108 units must come out as 128 by 72 pixels.
    ui.set_screen_size(Vec2(1280, 720));
    // A 192 × 108 box in the canvas's top-left corner: a tenth of the screen each way.
    Object& corner = ui::panel(root, "Corner", ui::at(Vec2(0, 1), Vec2(0.0f), Vec2(192, 108)));
    EXPECT_TRUE(near(corner.get_component<RectTransform>()->screen_rect(), UiRect{Vec2(0, 0), Vec2(128, 72)}))
        << "the canvas's top-left corner is the screen's origin";
    // A point away from the centre line makes a missing flip visible: (300, 500) on the screen is
    // canvas (450, 330), from 300 × 1.5 and (720 - 500) × 1.5.
    const Vec2 screen_point(300, 500);
    EXPECT_TRUE(near(canvas.canvas_to_screen(canvas.screen_to_canvas(screen_point)), screen_point))
        << "screen and canvas conversions are inverses";
    EXPECT_TRUE(near(canvas.screen_to_canvas(Vec2(0, 720)), Vec2(0, 0))) << "the screen's bottom-left is canvas (0, 0)";
}

TEST_F(CanvasSpace, ObjectWithoutRectTransformPassesItsParentsRectThrough) {
    Object& parent = ui::panel(root, "Parent", ui::at(Vec2(0.0f), Vec2(100, 100), Vec2(400, 200)));
    Object& plain = engine.world().create("Plain", &parent);
    // The margin of 10 is taken off on each side of the nearest rectangle above, which is the
    // parent's: 400 by 200 at (100, 100) becomes 380 by 180 at (110, 110).
    Object& child = ui::panel(plain, "Child", ui::fill(10));
    EXPECT_TRUE(near(child.get_component<RectTransform>()->world_rect(), UiRect{Vec2(110, 110), Vec2(380, 180)}));
}

struct PagingCase {
    const char* name;
    bool horizontal;
};

class PagedLayout : public testing::UiFixture, public ::testing::WithParamInterface<PagingCase> {};

// The paged scroller's arithmetic: the content is sized to n pages and each page
// placed by its local position; moving the content's anchored position to the
// negated placement of page i must bring page i exactly onto the viewport.
TEST_P(PagedLayout, PagePlacementBringsEachPageOntoTheViewport) {
    // The same steps run for both directions. Horizontal pages go to the right, vertical ones go
    // down, which means towards smaller y.
    const bool horizontal = GetParam().horizontal;
    const int w = 800;
    const int n = 4;
    ScrollRect& scroll = ui::scroll_rect(root, "Levels", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(800, 800)), horizontal,
                                         !horizontal);
    RectTransform& content = *scroll.content();
    std::vector<RectTransform*> pages;
    for (int i = 0; i < n; ++i) {
        pages.push_back(ui::panel(content.object(), "Page", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(800, 800)))
                            .get_component<RectTransform>());
    }

    // The content has length along the paging direction alone and none across it. The pages are
    // still placed correctly, because they are anchored to its centre and bring their own size of
    // 800 by 800.
    content.set_size_delta(horizontal ? Vec2(n * w, 0) : Vec2(0, n * w));
    content.set_anchored_position(horizontal ? Vec2(n * w / 2, 0) : Vec2(0, n * w / 2));
    std::vector<Vec2> page_positions;
    for (int i = 0; i < n; ++i) {
        // The pages are laid out around the content's centre. With w 800 and n 4, page 0 sits at
        // 400 - 1600 = -1200 and page 3 at 1200; vertically the signs are swapped. These are
        // integer divisions, exact here because w is even.
        const Vec2 placement = horizontal ? Vec2(w / 2 - n * w / 2 + i * w, 0) : Vec2(0, -(w / 2) + n * w / 2 - i * w);
        pages[i]->set_local_position(placement);
        // Moving the content by the opposite of a page's offset cancels it: for page 0, the
        // content at 1200 and the page at -1200 add up to the viewport's centre.
        page_positions.push_back(-placement);
    }

    EXPECT_TRUE(near(content.size(), horizontal ? Vec2(3200, 0) : Vec2(0, 3200))) << "content size is n × w";
    EXPECT_TRUE(near(pages[0]->local_position(), horizontal ? Vec2(-1200, 0) : Vec2(0, 1200)));
    EXPECT_TRUE(near(pages[3]->local_position(), horizontal ? Vec2(1200, 0) : Vec2(0, -1200)));
    // The viewport is the scroller's own rectangle, which stays put while the content moves, so
    // reading it once before the loop is enough.
    const UiRect viewport = scroll.object().get_component<RectTransform>()->world_rect();
    for (int i = 0; i < n; ++i) {
        content.set_anchored_position(page_positions[i]);
        EXPECT_TRUE(near(pages[i]->world_rect(), viewport)) << "page " << i << " must fill the viewport";
        EXPECT_TRUE(near(content.anchored_position(), page_positions[i])) << "the content position reads back";
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, PagedLayout,
                         ::testing::Values(PagingCase{"horizontal", true}, PagingCase{"vertical", false}),
                         [](const auto& param_info) { return testing::case_name(param_info.param.name); });

}  // namespace
}  // namespace engine
