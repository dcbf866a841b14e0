/*
 * Checks two camera followers on a bare engine, without the game or a real bike. SmoothFollow
 * moves in the physics step: it closes a fraction of the yaw and height differences, then places
 * the camera behind the target and turns it to look there. CameraFollow2D moves every frame and
 * copies the target's x and y outright. Each test sets transforms, assigns the target, steps the
 * engine by hand and reads the camera's transform, so the frame length decides which follower gets
 * to act.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/bike/camera_follow_2d.h"
#include "game/bike/smooth_follow.h"

namespace game {
namespace {

// One frame of exactly one physics step, so each frame is one follow step.
constexpr double physics_frame = engine::Clock::fixed_step;

struct YawCase {
    const char* name;
    float target_yaw;
    float camera_yaw;
    float rotation_damping;
    float expected_yaw;  // after one step of 0.02 s
};

class SmoothFollowYaw : public ::testing::TestWithParam<YawCase> {};

// Runs one step and checks the new yaw against camera yaw + shortest difference × damping × 0.02,
// with the share capped at the whole difference. From 10° towards 350° that is 10 − 20 × 0.06 =
// 8.8°.
TEST_P(SmoothFollowYaw, TurnsTheShortWayByTheDampedFraction) {
    const YawCase& c = GetParam();
    engine::Engine engine;
    engine::Object& target = engine.world().create("bike");
    target.transform().set_euler_angles(engine::Vec3(0, c.target_yaw, 0));
    engine::Object& camera = engine.world().create("camera");
    camera.transform().set_euler_angles(engine::Vec3(0, c.camera_yaw, 0));
    SmoothFollow& follow = camera.add_component<SmoothFollow>();
    follow.target = target;
    follow.rotationDamping = c.rotation_damping;

    // One step only: a second would close a share of what remains, giving 11.64° instead of 6° in
    // the first case.
    engine.step_frame(physics_frame);
    EXPECT_NEAR(camera.transform().euler_angles().y, c.expected_yaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothFollowYaw,
    ::testing::Values(
        // Default damping 3 × 0.02 s closes 6 % of the difference per step.
        YawCase{"closes_six_percent", 100.0f, 0.0f, 3.0f, 6.0f},
        // 350° wanted from 10°: −20° the short way through 0°, not +340°.
        YawCase{"short_way_through_zero", 350.0f, 10.0f, 3.0f, 8.8f},
        YawCase{"short_way_upwards", 10.0f, 350.0f, 3.0f, 351.2f},
        // Damping × dt at or past 1 snaps to the wanted yaw in one step.
        YawCase{"snaps_when_damping_is_high", 120.0f, 0.0f, 50.0f, 120.0f},
        YawCase{"half_turn_goes_positive", 180.0f, 0.0f, 50.0f, 180.0f}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Leaves `follow` without a target, so that each test can place both objects before the following
// begins.
class SmoothFollowPlacement : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Object& target = engine.world().create("bike");
    engine::Object& camera = engine.world().create("camera");
    SmoothFollow& follow = camera.add_component<SmoothFollow>();
};

// Height is damped but the horizontal place is not: the camera jumps from x 0 to 20 in this single
// step while its height moves by just 0.2.
TEST_F(SmoothFollowPlacement, ClosesFourPercentOfTheHeightAndSitsBehindAtDistance) {
    target.transform().set_position(engine::Vec3(20, 1, 0));
    camera.transform().set_position(engine::Vec3(0, 11, 0));
    follow.target = target;
    engine.step_frame(physics_frame);
    const engine::Vec3 at = camera.transform().position();
    // Wanted height 1 + 5 = 6, from 11: 4 % of −5 is −0.2.
    EXPECT_NEAR(at.y, 10.8f, 1e-4f);
    EXPECT_NEAR(at.x, 20.0f, 1e-4f) << "with yaw 0 the camera sits straight behind, on −z";
    EXPECT_NEAR(at.z, -10.0f, 1e-4f);
    // The view direction is checked from the new position, so the camera must turn after it has
    // moved.
    const engine::Vec3 towards = glm::normalize(target.transform().position() - at);
    const engine::Vec3 forward = camera.transform().forward();
    EXPECT_NEAR(glm::dot(towards, forward), 1.0f, 1e-5f) << "the camera looks at the target";
}

// Starts from the follower's own resting place: 5 above the target (2 + 5 = 7) and 10 behind it.
// Fifty steps, a full second, let even a tiny drift per step add up until it shows.
TEST_F(SmoothFollowPlacement, StaysStillWhenAlreadyInPlace) {
    target.transform().set_position(engine::Vec3(3, 2, 0));
    camera.transform().set_position(engine::Vec3(3, 7, -10));
    // The camera must already look at the target, or the first step would turn it and the
    // direction check would fail.
    camera.transform().look_at(engine::Vec3(3, 2, 0));
    follow.target = target;
    const engine::Vec3 before = camera.transform().position();
    const engine::Vec3 forward = camera.transform().forward();
    for (int i = 0; i < 50; ++i) engine.step_frame(physics_frame);
    const engine::Vec3 after = camera.transform().position();
    EXPECT_NEAR(glm::length(after - before), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(forward, camera.transform().forward()), 1.0f, 1e-6f);
}

// Three ways of having nothing to follow, in turn. The camera's position is never reset, so a move
// in an earlier phase would fail the later checks too.
TEST_F(SmoothFollowPlacement, LeavesTheCameraAloneWithoutALiveTargetOrWhenDisabled) {
    camera.transform().set_position(engine::Vec3(1, 2, 3));
    engine.step_frame(physics_frame);
    EXPECT_EQ(camera.transform().position(), engine::Vec3(1, 2, 3)) << "no target: untouched";

    follow.target = target;
    engine.world().destroy(target);
    // A frame of 0.001 s is shorter than the 0.02 s step, so the follower does not run while the
    // target is still there.
    engine.step_frame(0.001);  // the destroy takes effect at the end of this frame, before any physics step
    engine.step_frame(physics_frame);
    EXPECT_EQ(camera.transform().position(), engine::Vec3(1, 2, 3)) << "destroyed target: untouched";

    engine::Object& other = engine.world().create("other");
    // The target is alive again, which leaves the disabled flag as the only reason to stay put.
    follow.target = other;
    follow.set_enabled(false);
    engine.step_frame(physics_frame);
    EXPECT_EQ(camera.transform().position(), engine::Vec3(1, 2, 3)) << "disabled: frozen where it was";
}

// The frame of 0.005 s holds no physics step, so a follower tied to the step would not move at
// all. The target's own depth of 2 must not reach the camera, which stays at −12.
TEST(CameraFollow2D, KeepsItsDepthAndTracksTheTargetEveryFrame) {
    engine::Engine engine;
    engine::Object& target = engine.world().create("bike");
    engine::Object& camera = engine.world().create("camera");
    camera.transform().set_position(engine::Vec3(0, 0, -12));
    camera.add_component<CameraFollow2D>().target = target;
    // Moved after it was assigned: the follower has to read the position at the time of the frame.
    target.transform().set_position(engine::Vec3(7, 3, 2));
    engine.step_frame(0.005);
    EXPECT_EQ(camera.transform().position(), engine::Vec3(7, 3, -12));
}

}  // namespace
}  // namespace game
