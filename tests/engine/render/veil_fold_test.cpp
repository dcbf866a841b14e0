/*
 * Checks that full-screen see-through layers can be folded into tints on the items beneath them,
 * giving the same colours as blending the layers one by one. fold_veils takes the items in drawing
 * order and the screen, fills one tint for each item and returns the tint for what lies under the
 * whole list. The expected colours come from over(), applied once for each veil in drawing order.
 * A second test fixes which items is_veil accepts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/veil_fold.h"
#include "engine/ui/draw_item.h"

namespace engine {
namespace {

const UiRect screen{Vec2(0.0f), Vec2(64.0f, 32.0f)};

/// `colour` blended over `below` as the interface blends it.
Vec3 over(const Vec4& colour, const Vec3& below) { return Vec3(colour) * colour.a + below * (1.0f - colour.a); }

// Covers the screen unless given another rectangle, and is clipped to the screen, so by default
// the colour's alpha alone decides whether it is a veil.
DrawItem plain(const Vec4& colour, const UiRect& rect = screen) {
    DrawItem item;
    item.rect = rect;
    item.clip = screen;
    item.colour = colour;
    return item;
}

void expect_near(const Vec3& got, const Vec3& want, const char* what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-5f) << what;
}

TEST(VeilFold, EachItemIsTintedAsTheVeilsAfterItWouldBlendOverIt) {
    const Vec4 first(0.0f, 0.0f, 0.02f, 0.55f);  // the theme's veil
    const Vec4 second(0.9f, 0.1f, 0.3f, 0.7f);
    const DrawItem card = plain(Vec4(1.0f), UiRect{Vec2(8.0f), Vec2(16.0f)});
    const DrawItem veil_1 = plain(first);
    const DrawItem panel = plain(Vec4(0.2f, 0.6f, 0.4f, 1.0f), UiRect{Vec2(4.0f), Vec2(20.0f)});
    const DrawItem veil_2 = plain(second);
    const DrawItem button = plain(Vec4(0.0f, 1.0f, 0.0f, 1.0f), UiRect{Vec2(2.0f), Vec2(4.0f)});
    // Drawing order, lowest first: an item is tinted by the veils that come later in this list and
    // not by those before it.
    const std::vector<const DrawItem*> items{&card, &veil_1, &panel, &veil_2, &button};
    std::vector<Tint> tints;
    const Tint under = fold_veils(items, screen, tints);
    ASSERT_EQ(tints.size(), items.size());

    // Blending is linear in each channel, so black and white fix a tint completely; the third
    // colour has unequal channels, so a mix-up between them shows. For white, red becomes 0.45
    // under the first veil, then 0.9 × 0.7 + 0.45 × 0.3 = 0.765 under the second.
    for (const Vec3 scene : {Vec3(0.0f), Vec3(1.0f), Vec3(0.1f, 0.7f, 0.3f)}) {
        expect_near(under.apply(scene), over(second, over(first, scene)), "under the list: both veils in turn");
        expect_near(tints[0].apply(scene), over(second, over(first, scene)), "the card: both veils");
        expect_near(tints[2].apply(scene), over(second, scene), "the panel between them: the second alone");
        expect_near(tints[1].apply(scene), over(second, scene), "the first veil itself, drawn: under the second");
        expect_near(tints[4].apply(scene), scene, "the button over both: untouched");
    }
    EXPECT_EQ(tints[3], Tint{}) << "nothing lies over the second veil";
}

TEST(VeilFold, OnlyPlainSeeThroughItemsOverTheWholeScreenAreVeils) {
    const Vec4 shade(0.0f, 0.0f, 0.0f, 0.5f);
    DrawItem clipped = plain(shade);
    // The rectangle still covers the screen, but the clip leaves only the upper 16 of its 32 rows.
    clipped.clip = UiRect{Vec2(0.0f), Vec2(64.0f, 16.0f)};
    DrawItem sprite = plain(shade);
    sprite.texture = "ui/panel";
    DrawItem text = plain(shade);
    text.kind = DrawKind::text;
    text.text = "PAUSED";
    struct Case {
        const char* what;
        DrawItem item;
        bool veil;
    };
    // Alpha must lie strictly between 0 and 1, and both the rectangle and its clip must cover the
    // screen; one pixel short, 63 of 64, is enough to fail.
    const Case cases[] = {
        {"a shade over the whole screen", plain(shade), true},
        {"one larger than the screen", plain(shade, UiRect{Vec2(-10.0f), Vec2(100.0f)}), true},
        {"one short of the right edge", plain(shade, UiRect{Vec2(0.0f), Vec2(63.0f, 32.0f)}), false},
        {"one cut by its mask", clipped, false},
        {"a picture", sprite, false},
        {"text", text, false},
        {"opaque colour", plain(Vec4(0.0f, 0.0f, 0.0f, 1.0f)), false},
        {"a shade faded out", plain(Vec4(0.0f)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_veil(c.item, screen), c.veil) << c.what;
}

}  // namespace
}  // namespace engine
