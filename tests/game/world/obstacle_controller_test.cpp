// Moving obstacles: the move, spin and swing rules, stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/obstacle_controller.h"
#include "tests/support/game_app.h"

namespace game {
namespace {

using engine::Vec3;

// Sets an ObstacleController's flags, speed and limit by hand, steps the app and reads the piece's
// transform. The move flags shift it between −Max and Max, Rz swings it between two angles, and Rx
// and Ry spin it without limit. Later tests cover what happens between these rules: several flags
// at once, a stopped clock, a late start and separate axis objects. Positions change in whole
// frames, so most tolerances are given as two frames' travel.
constexpr double frame = harness::TestApp::frame_time;

// The members are built in the order declared, and that order matters: the piece comes from the
// app and the controller from the piece.
class Obstacle : public ::testing::Test {
protected:
    harness::GameApp app;
    engine::Object& piece = app.world().create("Blade");
    ObstacleController& obstacle = piece.add_component<ObstacleController>();

    void SetUp() override {
        obstacle.IsMovable = true;
        // With one object in all three slots, the object read for the limits is also the one that
        // moves. A later test splits the two.
        obstacle.X_Axis = obstacle.Y_Axis = obstacle.Z_Axis = piece;
    }
    Vec3 at() const { return piece.transform().local_position(); }
    float swing() const { return piece.transform().euler_angles().z; }
};

// The flag is a pointer to member, so a single test body can switch on Mx, My or Mz.
struct MoveCase {
    const char* name;
    bool ObstacleController::*flag;
    int axis;
};

// WithParamInterface adds the parameter to a class that already inherits ::testing::Test through
// Obstacle.
class MoveAlongAxis : public Obstacle, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveAlongAxis, TravelsToPastEachLimitAndTurnsBack) {
    const MoveCase& c = GetParam();
    obstacle.*c.flag = true;
    obstacle.Max = 2.0f;
    obstacle.Speed = 1.0f;

    app.step_seconds(1.0);
    EXPECT_NEAR(at()[c.axis], 1.0f, 2.0f * frame) << "the move goes towards + at 1 unit per second";
    float highest = 0.0f, lowest = 0.0f;
    // Twelve seconds reach both limits: from 1 the piece needs 1 s to get to 2, 4 s down to −2 and
    // 4 s up again.
    for (int i = 0; i < static_cast<int>(12.0 / frame); ++i) {
        app.step_frames(1);
        highest = std::max(highest, at()[c.axis]);
        lowest = std::min(lowest, at()[c.axis]);
        for (int other = 0; other < 3; ++other) {
            if (other != c.axis) {
                // Compared exactly, since an axis that is never moved should not pick up even a
                // rounding error.
                ASSERT_EQ(at()[other], 0.0f) << "only the flag's axis moves";
            }
        }
    }
    // The piece turns only once it is beyond the limit, so the peak must lie strictly above 2, yet
    // by no more than the frames it takes to notice.
    EXPECT_GT(highest, 2.0f);
    EXPECT_LT(highest, 2.0f + 2.0f * frame) << "the move passes the upper limit by less than two frames' travel";
    EXPECT_LT(lowest, -2.0f);
    EXPECT_GT(lowest, -2.0f - 2.0f * frame) << "and the lower one likewise";
}

INSTANTIATE_TEST_SUITE_P(Flags, MoveAlongAxis,
                         ::testing::Values(MoveCase{"x", &ObstacleController::Mx, 0},
                                           MoveCase{"y", &ObstacleController::My, 1},
                                           MoveCase{"z", &ObstacleController::Mz, 2}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

struct FirstMoveCase {
    const char* name;
    bool mx, my, mz;
    int moving_axis;
};

class SeveralMoveFlags : public Obstacle, public ::testing::WithParamInterface<FirstMoveCase> {};

// The losing flags are cleared as well as ignored, which is why the choice cannot change later.
TEST_P(SeveralMoveFlags, TheFirstInTheOrderXYZWinsForGood) {
    const FirstMoveCase& c = GetParam();
    obstacle.Mx = c.mx;
    obstacle.My = c.my;
    obstacle.Mz = c.mz;
    obstacle.Max = 5.0f;
    obstacle.Speed = 1.0f;
    app.step_seconds(1.0);
    for (int axis = 0; axis < 3; ++axis) {
        // The winning axis has travelled about 1 unit and the others none, so 0.5 separates them
        // clearly.
        EXPECT_EQ(at()[axis] > 0.5f, axis == c.moving_axis) << "axis " << axis;
    }
    EXPECT_EQ(obstacle.Mx, c.moving_axis == 0);
    EXPECT_EQ(obstacle.My, c.moving_axis == 1);
    EXPECT_EQ(obstacle.Mz, c.moving_axis == 2);
}

// y_and_z shows that the order decides among the flags that are set, and not that x must be one of
// them.
INSTANTIATE_TEST_SUITE_P(Flags, SeveralMoveFlags,
                         ::testing::Values(FirstMoveCase{"x_and_y", true, true, false, 0},
                                           FirstMoveCase{"y_and_z", false, true, true, 1},
                                           FirstMoveCase{"all_three", true, true, true, 0}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

struct SpaceCase {
    const char* name;
    engine::Space space;
    Vec3 expected_direction;
};

class MoveInSpace : public Obstacle, public ::testing::WithParamInterface<SpaceCase> {};

// The same x velocity is read once along the object's turned axis and once along the world's. Max
// is 10, so one second at speed 1 never reaches a limit.
TEST_P(MoveInSpace, ReadsTheVelocityInItsSpace) {
    // Turned a quarter about z, the object's own x points up the world's y.
    piece.transform().set_euler_angles(Vec3(0.0f, 0.0f, 90.0f));
    obstacle.Mx = true;
    obstacle.Max = 10.0f;
    obstacle.Speed = 1.0f;
    obstacle.moveUnitsPerSecond.space = GetParam().space;
    app.step_seconds(1.0);
    const Vec3 travelled = piece.transform().position();
    EXPECT_NEAR(glm::length(travelled), 1.0f, 2.0f * frame);
    // The dot product of two unit vectors is 1 only when they point the same way; the distance was
    // checked just before.
    EXPECT_NEAR(glm::dot(glm::normalize(travelled), GetParam().expected_direction), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, MoveInSpace,
                         ::testing::Values(SpaceCase{"self", engine::Space::self, Vec3(0, 1, 0)},
                                           SpaceCase{"world", engine::Space::world, Vec3(1, 0, 0)}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(VectorAndSpace, StartsInSelfSpaceAtRest) {
    const Vector3andSpace fresh;
    EXPECT_EQ(fresh.space, engine::Space::self);
    EXPECT_EQ(fresh.value, Vec3(0.0f));
}

// The swing starts at 0, below its lower limit of 60 / 12 = 5, so the extremes are gathered only
// after the first rise is over.
TEST_F(Obstacle, SwingsAboutZBetweenATwelfthOfItsLimitAndTheLimit) {
    obstacle.Rz = true;
    obstacle.Max = 60.0f;
    obstacle.Speed = 30.0f;
    app.step_seconds(1.0);
    EXPECT_NEAR(swing(), 30.0f, 1.0f) << "the swing turns at 30 degrees per second";
    // Starting values on the far side of the range let the first reading replace them.
    float highest = 0.0f, lowest = 360.0f;
    app.step_seconds(2.0);  // the first downswing passes through zero from above only once
    // By now the piece is on its way down from 60. A sweep covers 55 degrees at 30 per second,
    // about 1.8 s, so ten seconds hold several in each direction.
    for (int i = 0; i < static_cast<int>(10.0 / frame); ++i) {
        app.step_frames(1);
        highest = std::max(highest, swing());
        lowest = std::min(lowest, swing());
    }
    // Degrees turned in one frame, the unit of overshoot for the two checks below.
    const float step = 30.0f * static_cast<float>(frame);
    EXPECT_NEAR(highest, 60.0f, 2.0f * step) << "the upper limit is Max";
    EXPECT_NEAR(lowest, 5.0f, 2.0f * step) << "the lower limit is Max / 12, not 0";
}

struct SpinCase {
    const char* name;
    bool ObstacleController::*flag;
    bool toggle_r;
    Vec3 expected_degrees_after_one_second;
};

class Spin : public Obstacle, public ::testing::WithParamInterface<SpinCase> {};

// ToggleR picks the sign of the rate: at speed 20, false gives +20 degrees per second and true
// gives −20.
TEST_P(Spin, TurnsForeverInTheDirectionOfToggleR) {
    const SpinCase& c = GetParam();
    obstacle.*c.flag = true;
    obstacle.ToggleR = c.toggle_r;
    obstacle.Speed = 20.0f;
    obstacle.Max = 1.0f;  // no limit applies to a spin
    app.step_seconds(1.0);
    EXPECT_NEAR(obstacle.rotateDegreesPerSecond.value.x, c.expected_degrees_after_one_second.x, 1e-4f);
    EXPECT_NEAR(obstacle.rotateDegreesPerSecond.value.y, c.expected_degrees_after_one_second.y, 1e-4f);
    const engine::Quat expected = engine::quat_from_euler(c.expected_degrees_after_one_second);
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(piece.transform().rotation(), expected)), 1.0f, 1e-4f);
    // Ten more seconds add 200 degrees, far beyond a Max of 1, so a limit would have flipped
    // ToggleR by now.
    app.step_seconds(10.0);
    EXPECT_EQ(obstacle.ToggleR, c.toggle_r) << "a spin never turns back";
}

INSTANTIATE_TEST_SUITE_P(Flags, Spin,
                         ::testing::Values(SpinCase{"x_plus", &ObstacleController::Rx, false, Vec3(20, 0, 0)},
                                           SpinCase{"x_minus", &ObstacleController::Rx, true, Vec3(-20, 0, 0)},
                                           SpinCase{"y_plus", &ObstacleController::Ry, false, Vec3(0, 20, 0)},
                                           SpinCase{"y_minus", &ObstacleController::Ry, true, Vec3(0, -20, 0)}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// The expected travel is for 2 s of pause at 1 unit per second: 2 units by the real clock, none by
// the scaled one.
struct ClockCase {
    const char* name;
    bool ignore_timescale;
    float expected_travel;
};

class PausedClock : public Obstacle, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(PausedClock, OnlyRealTimeMovesThroughAPause) {
    obstacle.Mx = true;
    obstacle.Max = 10.0f;
    obstacle.Speed = 1.0f;
    obstacle.ignoreTimescale = GetParam().ignore_timescale;
    app.step_frames(1);  // starts, reading the real-time clock
    // Taken after the first frame, so the difference holds only what happens while the time scale
    // is 0.
    const float before = at().x;
    app.engine().clock().set_time_scale(0.0);
    app.step_seconds(2.0);
    EXPECT_NEAR(at().x - before, GetParam().expected_travel, 2.0f * frame);
}

INSTANTIATE_TEST_SUITE_P(Clocks, PausedClock,
                         ::testing::Values(ClockCase{"scaled", false, 0.0f}, ClockCase{"real", true, 2.0f}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(Obstacle, SwitchedOnLateItsFirstRealTimeStepCoversTheWholeTimeOff) {
    obstacle.Mx = true;
    obstacle.Max = 10.0f;
    obstacle.Speed = 1.0f;
    obstacle.ignoreTimescale = true;
    // Switched off before the first step, undoing what SetUp set.
    obstacle.IsMovable = false;
    app.step_seconds(3.0);
    EXPECT_EQ(at().x, 0.0f) << "switched off, it does nothing";
    obstacle.IsMovable = true;
    app.step_frames(1);
    // The step is real time since the last reading, 3 s and a frame, times 1 unit per second.
    // Anyone enabling an obstacle late with ignoreTimescale set gets this jump.
    EXPECT_NEAR(at().x, 3.0f, 2.0f * frame) << "the clock was last read when the object started";
}

// Mx and Rz name different objects here. The rail in X_Axis is read against the limit, while the
// piece in Z_Axis is moved by both rules.
TEST_F(Obstacle, WithAMoveAndTheSwingTheSwungObjectTakesBothWhileTheMovedOneSetsTheLimits) {
    engine::Object& rail = app.world().create("Rail");
    rail.transform().set_local_position(Vec3(1.5f, 0.0f, 0.0f));
    obstacle.X_Axis = rail;
    obstacle.Mx = true;
    obstacle.Rz = true;
    obstacle.Max = 2.0f;  // 2 units for the move, 2 degrees for the swing
    obstacle.Speed = 1.0f;
    app.step_seconds(1.0);
    EXPECT_EQ(obstacle.Tranx, engine::ObjectRef(piece)) << "the last set flag picks the moved object";
    EXPECT_EQ(rail.transform().local_position().x, 1.5f) << "the object read for the limits does not move";
    EXPECT_GT(at().x, 0.5f) << "the swung object receives the x velocity";
    // The rail stands 0.5 units short of the limit and never moves, so the move never turns back.
    app.step_seconds(5.0);
    EXPECT_FALSE(obstacle.Toggle);
    // About six units after six seconds, three times Max: the limit is tested against the rail, so
    // nothing holds the piece back.
    EXPECT_GT(at().x, 5.0f);
}

// Zero lies at both limits at once. Each frame is compared with the one before it, so a missed
// flip or a double one would show.
TEST_F(Obstacle, AtAZeroLimitAMoveFlipsEveryFrameWithoutMoving) {
    obstacle.Mx = true;
    obstacle.Max = 0.0f;
    obstacle.Speed = 1.0f;
    bool toggle = obstacle.Toggle;
    for (int i = 0; i < 6; ++i) {
        app.step_frames(1);
        EXPECT_NE(obstacle.Toggle, toggle) << "frame " << i;
        toggle = obstacle.Toggle;
        EXPECT_EQ(at().x, 0.0f);
    }
}

TEST_F(Obstacle, WithNoFlagNothingMovesAndNothingIsMoved) {
    obstacle.Speed = 3.0f;
    // Set by hand to prove that it is overwritten: had the value stayed, the piece would have
    // moved 1 unit along each axis.
    obstacle.moveUnitsPerSecond.value = Vec3(1.0f);
    app.step_seconds(1.0);
    EXPECT_EQ(at(), Vec3(0.0f));
    EXPECT_EQ(obstacle.moveUnitsPerSecond.value, Vec3(0.0f));
    EXPECT_FALSE(obstacle.Tranx);
}

}  // namespace
}  // namespace game
