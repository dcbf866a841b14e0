/*
 * Checks the transform's arithmetic: Euler angles to quaternions and back, local and world values
 * through parents, and moves, turns and aiming. Simple cases are compared with hand-worked vectors
 * within a small tolerance. The tests of kept world poses and of moves under parents demand exact
 * float equality instead, against the same result worked out step by step, so even a
 * harmless-looking reordering of the arithmetic in the transform can make them fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Compares component by component, so a failure shows which axis is off as well as the label. The
// default tolerance absorbs the rounding of sines and cosines; tests that need identical bits use
// EXPECT_EQ instead.
void expect_near(const Vec3& actual, const Vec3& expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Two perpendicular directions pin a rotation down completely. Comparing them avoids comparing
// quaternions, where q and −q are the same rotation with different numbers.
struct EulerCase {
    const char* name;
    Vec3 degrees;
    Vec3 forward;  // where +z ends up
    Vec3 up;       // where +y ends up
};

class EulerAngles : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerAngles, ApplyZThenXThenYAndReadBackInRange) {
    const EulerCase& c = GetParam();
    const Quat q = quat_from_euler(c.degrees);
    expect_near(q * Vec3(0, 0, 1), c.forward, "forward");
    expect_near(q * Vec3(0, 1, 0), c.up, "up");

    // The angles read back need not be the ones put in: at x = 90 the y and z turns share one
    // axis, so many triples give the same rotation. The test therefore checks only their range,
    // then turns them into a quaternion again and compares where the axes end up.
    const Vec3 back = euler_from_quat(q);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(back[axis], 0.0f) << "Euler angles read back in [0, 360)";
        EXPECT_LT(back[axis], 360.0f);
    }
    const Quat again = quat_from_euler(back);
    expect_near(again * Vec3(0, 0, 1), c.forward, "round trip forward");
    expect_near(again * Vec3(0, 1, 0), c.up, "round trip up");
}

// The last case traced for forward: z leaves (0, 0, 1) alone, x by 30 gives (0, −0.5, 0.866), and
// y by 45 splits the 0.866 evenly into x and z, giving (0.612, −0.5, 0.612). For up, z by 60 gives
// (−0.866, 0.5, 0), x makes it (−0.866, 0.433, 0.25), and y ends at (−0.436, 0.433, 0.789).
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerAngles,
    ::testing::Values(EulerCase{"identity", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                      // Positive z turns counter-clockwise on screen: up tips towards −x.
                      EulerCase{"z90", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                      EulerCase{"z_minus30", {0, 0, -30}, {0, 0, 1}, {0.5f, 0.8660254f, 0}},
                      EulerCase{"y90", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                      EulerCase{"x90_gimbal", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                      // z first, then x, then y: up goes to −x by z, stays by x (about x), then y turns it to +z.
                      EulerCase{"y90_z90", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
                      EulerCase{"x30_y45_z60", {30, 45, 60}, {0.6123724f, -0.5f, 0.6123724f}, {-0.4355958f, 0.4330127f, 0.7891491f}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(TransformHierarchy, WorldAndLocalValuesAgreeThroughParents) {
    Engine engine;
    Object& parent = engine.world().create("parent");
    Object& child = engine.world().create("child", &parent);
    parent.transform().set_position(Vec3(5, 0, 0));
    parent.transform().set_euler_angles(Vec3(0, 0, 90));
    parent.transform().set_local_scale(Vec3(2));
    child.transform().set_local_position(Vec3(1, 0, 0));
    // The local (1, 0, 0) is doubled to (2, 0, 0), turned by 90 about z to (0, 2, 0), then moved
    // by the parent's (5, 0, 0).
    expect_near(child.transform().position(), Vec3(5, 2, 0), "scaled and turned by the parent");

    child.transform().set_position(Vec3(5, 4, 0));
    // The same steps undone in reverse: subtracting the parent's position leaves (0, 4, 0),
    // turning back gives (4, 0, 0), and halving gives (2, 0, 0).
    expect_near(child.transform().local_position(), Vec3(2, 0, 0), "world position written back as local");

    child.set_parent(nullptr);
    expect_near(child.transform().position(), Vec3(5, 4, 0), "re-parenting keeps the world position");
}

// Holds the expected pose, computed afresh from local values so that it cannot share an outdated
// result with the transform under test.
struct LongHandPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

/// The world pose worked out from the local values up the chain, with the transform's own arithmetic.
LongHandPose long_hand_pose(const Object& object) {
    const Transform& own = object.transform();
    // Without a parent the local values are the world values, which ends the recursion.
    if (!object.parent()) return {own.local_position(), own.local_rotation(), own.local_scale()};
    const LongHandPose up = long_hand_pose(*object.parent());
    // Scale comes first, then rotation, then position, and scales multiply component by component.
    // The order and grouping matter because the results are compared bit for bit.
    return {up.position + up.rotation * (up.scale * own.local_position()), up.rotation * own.local_rotation(),
            up.scale * own.local_scale()};
}

// The change is a plain function pointer, so each case must be a lambda without captures;
// everything it may alter comes in as an argument.
struct ChangeAbove {
    const char* name;
    void (*change)(Object& root, Object& middle, Object& other);
};

class WorldPoseRead : public ::testing::TestWithParam<ChangeAbove> {};

TEST_P(WorldPoseRead, FollowsEveryLaterChangeAboveBitForBit) {
    // World poses are kept between reads: whatever moves above must show at once, as if worked out anew.
    Engine engine;
    Object& root = engine.world().create("root");
    root.transform().set_position(Vec3(3.1f, -2.7f, 0.4f));
    root.transform().set_euler_angles(Vec3(10.0f, 20.0f, 33.0f));
    Object& middle = engine.world().create("middle", &root);
    middle.transform().set_local_position(Vec3(0.3f, 1.9f, -0.8f));
    middle.transform().set_local_scale(Vec3(1.5f, 0.7f, 2.0f));
    Object& leaf = engine.world().create("leaf", &middle);
    leaf.transform().set_local_position(Vec3(-1.2f, 0.6f, 0.25f));
    leaf.transform().set_local_rotation(quat_from_euler(Vec3(12.0f, -64.0f, 8.0f)));
    Object& other = engine.world().create("other");
    other.transform().set_position(Vec3(-7.0f, 4.0f, 1.0f));
    other.transform().set_euler_angles(Vec3(0.0f, 0.0f, -45.0f));

    // This read makes sure a world pose has been worked out before the change. Without it, a pose
    // wrongly kept from earlier would have no chance to show up.
    const Vec3 before = leaf.transform().position();
    const unsigned version = leaf.transform().world_version();
    GetParam().change(root, middle, other);
    // Only a difference is required; how far the version advances is left open.
    EXPECT_NE(leaf.transform().world_version(), version) << "a reader of the pose can tell it moved";
    const LongHandPose expected = long_hand_pose(leaf);
    Vec3 position, scale;
    Quat rotation;
    // The combined read and the separate getters are both held to the expected pose, so neither
    // can fall behind the other.
    leaf.transform().world_pose(position, rotation, scale);
    EXPECT_NE(position, before) << "the change moves the leaf";
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(leaf.transform().position()[axis], expected.position[axis]) << "axis " << axis;
        EXPECT_EQ(position[axis], expected.position[axis]) << "axis " << axis;
        EXPECT_EQ(leaf.transform().lossy_scale()[axis], expected.scale[axis]) << "axis " << axis;
    }
    for (int part = 0; part < 4; ++part) {
        EXPECT_EQ(leaf.transform().rotation()[part], expected.rotation[part]) << "part " << part;
        EXPECT_EQ(rotation[part], expected.rotation[part]) << "part " << part;
    }
}

// Every case alters something above the leaf and never the leaf itself. In the last two, the false
// passed to set_parent means the world pose is not preserved, so the leaf has to move along with
// middle.
INSTANTIATE_TEST_SUITE_P(
    Transform, WorldPoseRead,
    ::testing::Values(
        ChangeAbove{"root_moved", [](Object& root, Object&, Object&) { root.transform().translate(Vec3(1, 2, 3)); }},
        ChangeAbove{"root_turned",
                    [](Object& root, Object&, Object&) { root.transform().rotate(Vec3(0, 0, 30), Space::world); }},
        ChangeAbove{"middle_scaled",
                    [](Object&, Object& middle, Object&) { middle.transform().set_local_scale(Vec3(0.5f)); }},
        ChangeAbove{"middle_read_then_root_moved",
                    [](Object& root, Object& middle, Object&) {
                        (void)middle.transform().position();
                        // Middle has just been read and its pose is current, yet the root's change
                        // must still pass through it to the leaf.
                        root.transform().set_position_and_rotation(Vec3(9, 9, 9), Quat(1, 0, 0, 0));
                    }},
        ChangeAbove{"middle_given_a_new_parent_in_place",
                    [](Object&, Object& middle, Object& other) { middle.set_parent(&other, false); }},
        ChangeAbove{"middle_left_without_a_parent_in_place",
                    [](Object&, Object& middle, Object&) { middle.set_parent(nullptr, false); }}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(TransformMoves, TranslateAndRotateInWorldOrSelfSpace) {
    Engine engine;
    Transform& t = engine.world().create("o").transform();
    t.set_euler_angles(Vec3(0, 0, 90));
    // The 90 degree turn about z points the object's own +x along world +y, so the step lands on
    // (0, 1, 0).
    t.translate(Vec3(1, 0, 0), Space::self);
    expect_near(t.position(), Vec3(0, 1, 0), "self space moves along the object's own +x");
    t.translate(Vec3(1, 0, 0), Space::world);
    expect_near(t.position(), Vec3(1, 1, 0), "world space moves along world +x");

    // Quat takes w first, so these numbers mean no rotation and clear the earlier turn.
    t.set_rotation(Quat(1, 0, 0, 0));
    t.rotate(Vec3(0, 90, 0), Space::self);
    t.rotate(Vec3(0, 0, 90), Space::self);
    // Self-space turns multiply on the right, giving y90 * z90: up goes to −x by z, then y carries
    // it to +z.
    expect_near(t.up(), Vec3(0, 0, 1), "a self-space turn is about the already-turned axes");
    t.set_rotation(Quat(1, 0, 0, 0));
    t.rotate(Vec3(0, 90, 0), Space::world);
    t.rotate(Vec3(0, 0, 90), Space::world);
    // World-space turns multiply on the left, giving z90 * y90: y leaves up alone, then z tips it
    // to −x.
    expect_near(t.up(), Vec3(-1, 0, 0), "a world-space turn is about the fixed world axes");
}

TEST(TransformMoves, UnderTurnedScaledParentsMovesAndPosesLandBitForBitWhereTheLongHandPutsThem) {
    // Replays hold only if a move under parents does the very arithmetic of reading the world pose,
    // adding to it and writing it back.
    Engine engine;
    // Builds three nested objects from fixed numbers, so two calls give chains that start out
    // identical. The returned pointer refers to a transform owned by the world and needs no
    // freeing.
    const auto chain = [&](const char* name) {
        Object& root = engine.world().create(std::string(name) + "-root");
        root.transform().set_position(Vec3(3.1f, -2.7f, 0.4f));
        root.transform().set_euler_angles(Vec3(10.0f, 20.0f, 33.0f));
        root.transform().set_local_scale(Vec3(1.5f, 0.7f, 2.0f));
        Object& middle = engine.world().create(std::string(name) + "-middle");
        middle.set_parent(&root, false);
        middle.transform().set_local_position(Vec3(0.3f, 1.9f, -0.8f));
        middle.transform().set_local_rotation(quat_from_euler(Vec3(-40.0f, 5.0f, 71.0f)));
        Object& leaf = engine.world().create(std::string(name) + "-leaf");
        leaf.set_parent(&middle, false);
        leaf.transform().set_local_position(Vec3(-1.2f, 0.6f, 0.25f));
        leaf.transform().set_local_rotation(quat_from_euler(Vec3(12.0f, -64.0f, 8.0f)));
        return &leaf.transform();
    };
    Transform& moved = *chain("moved");
    Transform& long_hand = *chain("long-hand");
    // Each space comes round twice, so later moves start from a pose that earlier ones have
    // already changed and rounded.
    for (const Space space : {Space::self, Space::world, Space::self, Space::world}) {
        const Vec3 offset(0.37f, -1.13f, 0.29f);
        const Vec3 degrees(7.0f, -13.0f, 29.0f);
        moved.translate(offset, space);
        moved.rotate(degrees, space);
        // A self-space offset is turned by the world rotation but not scaled by the parents, so
        // its length is in world units.
        long_hand.set_position(long_hand.position() + (space == Space::self ? long_hand.rotation() * offset : offset));
        if (space == Space::self) {
            // A self-space turn is applied to the local rotation directly. Going out to world
            // space and back would round differently and break the exact comparison.
            long_hand.set_local_rotation(long_hand.local_rotation() * quat_from_euler(degrees));
        } else {
            long_hand.set_rotation(quat_from_euler(degrees) * long_hand.rotation());
        }
        // And a pose set whole, as the physics world writes each body's back.
        const Vec3 placed = moved.position() + offset;
        // Both targets are computed once and handed to both chains, so any difference must come
        // from the one call doing other arithmetic than the two separate setters.
        const Quat turned = quat_from_euler(degrees) * moved.rotation();
        moved.set_position_and_rotation(placed, turned);
        long_hand.set_position(placed);
        long_hand.set_rotation(turned);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(moved.local_position()[axis], long_hand.local_position()[axis]) << "axis " << axis;
        }
        for (int part = 0; part < 4; ++part) {
            EXPECT_EQ(moved.local_rotation()[part], long_hand.local_rotation()[part]) << "part " << part;
        }
    }
}

TEST(TransformMoves, LookAtPointsForwardWithWorldUp) {
    Engine engine;
    Transform& camera = engine.world().create("camera").transform();
    camera.set_position(Vec3(0, 5, -10));
    camera.look_at(Vec3(0, 5, 0));
    expect_near(camera.forward(), Vec3(0, 0, 1), "looks along +z at a target straight ahead");
    expect_near(camera.up(), Vec3(0, 1, 0), "keeps world up");
    // The target differs from the camera only by +10 in x, so the direction is exactly +x.
    camera.look_at(Vec3(10, 5, -10));
    expect_near(camera.forward(), Vec3(1, 0, 0), "turns to a target on its right");
    const Vec3 e = camera.euler_angles();
    EXPECT_NEAR(e.y, 90.0f, 1e-3f) << "a turn to +x is 90 degrees about y";
}

}  // namespace
}  // namespace engine
