/*
 * Checks how a slider keeps its value between two limits and turns it into a fraction that places
 * the fill and the handle. The fraction is (value - min) / (max - min), and the anchors' x follows
 * it. One test runs a table of limits and values on fresh sliders; the other moves the limits of a
 * single slider step by step, so each of its checks depends on the calls before it.
 */
#include "ui_fixture.h"
#include "tests/support/case_names.h"

namespace engine {
namespace {

// The expected value is the one after clamping, and the fraction is worked out from that, not from
// the value passed in.
struct ClampCase {
    const char* name;
    float min;
    float max;
    float value;
    float expected_value;
    float expected_fraction;
};

class SliderClamping : public testing::UiFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamping, ValueStaysBetweenTheLimits) {
    const ClampCase& c = GetParam();
    Slider& slider = ui::slider(root, "Progress", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(1000, 40)));
    // Limits first, then the value, as the level's progress bar sets them every frame.
    slider.set_min_value(c.min);
    slider.set_max_value(c.max);
    slider.set_value(c.value);
    EXPECT_FLOAT_EQ(slider.value(), c.expected_value) << c.name;
    EXPECT_FLOAT_EQ(slider.normalized_value(), c.expected_fraction) << c.name;
    EXPECT_FLOAT_EQ(slider.fill_rect()->anchor_max().x, c.expected_fraction)
        << c.name << ": the fill's right anchor follows the value";
    // The slider is 1000 wide, so a fraction of 0.25 gives a fill 250 wide.
    EXPECT_NEAR(slider.fill_rect()->size().x, 1000 * c.expected_fraction, 1e-3f) << c.name;
}

// Swapped limits still clamp to the range between them, but the fraction runs from min to max as
// given. With 5 and 3, a value of 0 is held at 3, and (3 - 5) / (3 - 5) = 1; 4.5 gives -0.5 / -2 =
// 0.25. Equal limits would divide by zero, so the fraction is fixed at 0.
INSTANTIATE_TEST_SUITE_P(Table, SliderClamping,
                         ::testing::Values(ClampCase{"inside", -2.5f, 7.5f, 0.0f, 0.0f, 0.25f},
                                           ClampCase{"below the minimum", -2.5f, 7.5f, -40.0f, -2.5f, 0.0f},
                                           ClampCase{"above the maximum", -2.5f, 7.5f, 12.0f, 7.5f, 1.0f},
                                           ClampCase{"equal limits", 3.0f, 3.0f, 9.0f, 3.0f, 0.0f},
                                           ClampCase{"limits the wrong way round", 5.0f, 3.0f, 0.0f, 3.0f, 1.0f},
                                           ClampCase{"wrong way round, inside", 5.0f, 3.0f, 4.5f, 4.5f, 0.25f}),
                         harness::NamedCase());

class SliderLimits : public testing::UiFixture {};

TEST_F(SliderLimits, MovingALimitReclampsTheValueAndTheHandleFollows) {
    Slider& slider = ui::slider(root, "Progress", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(1000, 40)), 0, 10, 8);
    Image& handle = ui::image(slider.object(), "Handle", ui::stretch(Vec2(0, 0), Vec2(0, 1)));
    slider.set_handle_rect(handle.object().get_component<RectTransform>());
    EXPECT_FLOAT_EQ(handle.object().get_component<RectTransform>()->anchor_min().x, 0.8f)
        << "the handle takes the value as soon as it is attached";

    slider.set_max_value(6);
    EXPECT_FLOAT_EQ(slider.value(), 6) << "lowering the maximum below the value pulls the value down";
    // The range is now 6 to 7. The value stays at 6, so the slider clamps its current value and
    // has forgotten the earlier 8, which would have come out as 7.
    slider.set_min_value(7);
    EXPECT_FLOAT_EQ(slider.value(), 6) << "a minimum above the maximum still holds the value between them";
    slider.set_min_value(2);
    slider.set_value(4);
    const RectTransform& knob = *handle.object().get_component<RectTransform>();
    // With limits 2 and 6, a value of 4 gives (4 - 2) / (6 - 2) = 0.5.
    EXPECT_FLOAT_EQ(knob.anchor_min().x, 0.5f);
    EXPECT_FLOAT_EQ(knob.anchor_max().x, 0.5f) << "both handle anchors sit at the value";
}

}  // namespace
}  // namespace engine
