#include <gtest/gtest.h>

#include "engine/render/veil_merge.h"

namespace engine {
namespace {

/// `colour` blended over `below` as the interface blends it.
Vec3 over(const Vec4& colour, const Vec3& below) { return Vec3(colour) * colour.a + below * (1.0f - colour.a); }

TEST(VeilMerge, OneCombinedVeilBlendsLikeTheTwoInTurn) {
    struct Case {
        Vec4 under;
        Vec4 over;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.02f, 0.55f}, {0.0f, 0.0f, 0.02f, 0.55f}},  // the theme's veil twice
        {{0.2f, 0.4f, 0.6f, 0.45f}, {0.9f, 0.1f, 0.0f, 0.7f}},
        {{1.0f, 1.0f, 1.0f, 0.0f}, {0.3f, 0.3f, 0.3f, 0.5f}},  // an invisible veil under
        {{0.5f, 0.0f, 1.0f, 0.99f}, {0.0f, 1.0f, 0.0f, 0.01f}},
    };
    for (const Case& c : cases) {
        const Vec4 both = combined_veil(c.under, c.over);
        for (const Vec3 scene : {Vec3(0.0f), Vec3(1.0f), Vec3(0.1f, 0.7f, 0.3f)}) {
            const Vec3 in_turn = over(c.over, over(c.under, scene));
            const Vec3 at_once = over(both, scene);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(at_once[k], in_turn[k], 1e-5f) << "veils " << c.under.a << ", " << c.over.a;
        }
    }
    EXPECT_EQ(combined_veil(Vec4(0.0f), Vec4(0.0f)).a, 0.0f);
}

TEST(VeilMerge, TheBandsRoundABoxCoverTheRestOfTheScreenOnce) {
    const UiRect screen{Vec2(0.0f), Vec2(64.0f, 32.0f)};
    const UiRect boxes[] = {
        {Vec2(10.0f, 5.0f), Vec2(20.0f, 10.0f)},   // inside
        {Vec2(-8.0f, 20.0f), Vec2(30.0f, 40.0f)},  // over the bottom left corner
        {Vec2(0.0f), Vec2(64.0f, 32.0f)},          // the whole screen
        {},                                         // nothing between the veils
    };
    for (const UiRect& box : boxes) {
        const auto bands = around(box, screen);
        const UiRect inside = box.intersect(screen);
        // Every pixel centre is in exactly one of the box and the bands.
        for (float y = 0.5f; y < 32.0f; y += 1.0f) {
            for (float x = 0.5f; x < 64.0f; x += 1.0f) {
                int covered = inside.contains(Vec2(x, y)) ? 1 : 0;
                for (const UiRect& band : bands) covered += band.contains(Vec2(x, y)) ? 1 : 0;
                ASSERT_EQ(covered, 1) << "pixel " << x << ", " << y << " with a box at " << box.min.x << ", " << box.min.y;
            }
        }
    }
}

}  // namespace
}  // namespace engine
