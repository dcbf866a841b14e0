/*
 * Plays a TransformAnimation of two keys on a child object and reads the object's transform as
 * time passes. The fixture gives each test a parent and a child; a test adds the animation to the
 * child, advances the engine with seconds() and compares the local position with the value
 * interpolated between the keys. Enabling the component or activating its object starts it from
 * the first key, so tests switch these in a set order around the time they let pass.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace engine {
namespace {

using testing::HeadlessRender;

/// A glide of 10 m along x over one second, turning a quarter turn about y.
std::vector<TransformKey> glide() {
    // Key times rise from 0 to 1, and Quat takes w first, so (1, 0, 0, 0) is no rotation.
    return {{0.0f, Vec3(0, 2, 0), Quat(1, 0, 0, 0)},
            {1.0f, Vec3(10, 2, 0), quat_from_euler(Vec3(0, 90, 0))}};
}

class Animation : public HeadlessRender {
protected:
    // Declared before the child, as members are initialised in order and the child takes the
    // parent's address.
    Object& parent = engine.world().create("Rig");
    Object& object = engine.world().create("Finish Camera", &parent);
};

TEST_F(Animation, PlaysFromTheStartWhenEnabledAndHoldsTheLastKey) {
    parent.transform().set_position(Vec3(100, 0, 0));
    TransformAnimation& animation = object.add_component<TransformAnimation>(glide());
    EXPECT_TRUE(animation.is_playing()) << "an enabled animation on an active object plays";
    EXPECT_EQ(object.transform().local_position(), Vec3(0, 2, 0)) << "the first key applies at once";

    seconds(0.5, 0.1);
    EXPECT_NEAR(object.transform().local_position().x, 5.0f, 1e-4f) << "half way after half the time";
    EXPECT_NEAR(object.transform().position().x, 105.0f, 1e-4f) << "keys are relative to the parent";
    EXPECT_NEAR(object.transform().local_euler_angles().y, 45.0f, 1e-2f);

    // Brings the time to 1.5 s, past the last key at 1 s, where time() then stays.
    seconds(1.0, 0.1);
    EXPECT_FALSE(animation.is_playing()) << "it ends after its last key";
    EXPECT_EQ(object.transform().local_position(), Vec3(10, 2, 0)) << "and holds the last pose";
    EXPECT_NEAR(animation.time(), 1.0f, 1e-6f);
}

TEST_F(Animation, EnablingItAgainReplaysItAndDisablingFreezesIt) {
    TransformAnimation& animation = object.add_component<TransformAnimation>(glide());
    // The first key was applied when the component was added, so the pose to keep is (0, 2, 0).
    animation.set_enabled(false);
    seconds(0.5, 0.1);
    EXPECT_EQ(object.transform().local_position(), Vec3(0, 2, 0)) << "a disabled animation does not move";

    // Moved away from the first key, so that its return can only come from enabling.
    object.transform().set_local_position(Vec3(-3, 0, 0));
    animation.set_enabled(true);
    EXPECT_EQ(object.transform().local_position(), Vec3(0, 2, 0)) << "enabling starts again from the first key";
    // Stops about 0.3 of the way along, where the pose differs from both keys and a jump to either
    // would show.
    seconds(0.3, 0.1);
    animation.set_enabled(false);
    const Vec3 frozen = object.transform().local_position();
    seconds(0.3, 0.1);
    EXPECT_EQ(object.transform().local_position(), frozen);
}

TEST_F(Animation, ActivatingTheObjectPlaysItAndTimeScaleZeroHoldsIt) {
    // Inactive before the animation is added, so that adding it can't start it.
    object.set_active(false);
    TransformAnimation& animation = object.add_component<TransformAnimation>(glide());
    EXPECT_FALSE(animation.is_playing()) << "nothing plays on an inactive object";
    object.set_active(true);
    EXPECT_TRUE(animation.is_playing());

    engine.clock().set_time_scale(0.0);
    seconds(0.5, 0.1);
    EXPECT_EQ(object.transform().local_position(), Vec3(0, 2, 0)) << "it runs on scaled time";
}

TEST_F(Animation, LoopingWrapsAroundTheLastKey) {
    TransformAnimation& animation = object.add_component<TransformAnimation>(glide(), true);
    // 1.25 s less one pass of 1 s leaves 0.25 s, and 0.25 × 10 m is 2.5 m. The tolerance takes up
    // the rounding of 25 added steps.
    seconds(1.25, 0.05);
    EXPECT_TRUE(animation.is_playing());
    EXPECT_NEAR(object.transform().local_position().x, 2.5f, 1e-3f) << "a quarter of the way into the second pass";
}

}  // namespace
}  // namespace engine
