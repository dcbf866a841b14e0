#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

void expect_near(const Vec3& actual, const Vec3& expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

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

    const Vec3 back = euler_from_quat(q);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(back[axis], 0.0f) << "Euler angles read back in [0, 360)";
        EXPECT_LT(back[axis], 360.0f);
    }
    const Quat again = quat_from_euler(back);
    expect_near(again * Vec3(0, 0, 1), c.forward, "round trip forward");
    expect_near(again * Vec3(0, 1, 0), c.up, "round trip up");
}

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
    expect_near(child.transform().position(), Vec3(5, 2, 0), "scaled and turned by the parent");

    child.transform().set_position(Vec3(5, 4, 0));
    expect_near(child.transform().local_position(), Vec3(2, 0, 0), "world position written back as local");

    child.set_parent(nullptr);
    expect_near(child.transform().position(), Vec3(5, 4, 0), "re-parenting keeps the world position");
}

TEST(TransformMoves, TranslateAndRotateInWorldOrSelfSpace) {
    Engine engine;
    Transform& t = engine.world().create("o").transform();
    t.set_euler_angles(Vec3(0, 0, 90));
    t.translate(Vec3(1, 0, 0), Space::self);
    expect_near(t.position(), Vec3(0, 1, 0), "self space moves along the object's own +x");
    t.translate(Vec3(1, 0, 0), Space::world);
    expect_near(t.position(), Vec3(1, 1, 0), "world space moves along world +x");

    t.set_rotation(Quat(1, 0, 0, 0));
    t.rotate(Vec3(0, 90, 0), Space::self);
    t.rotate(Vec3(0, 0, 90), Space::self);
    expect_near(t.up(), Vec3(0, 0, 1), "a self-space turn is about the already-turned axes");
    t.set_rotation(Quat(1, 0, 0, 0));
    t.rotate(Vec3(0, 90, 0), Space::world);
    t.rotate(Vec3(0, 0, 90), Space::world);
    expect_near(t.up(), Vec3(-1, 0, 0), "a world-space turn is about the fixed world axes");
}

TEST(TransformMoves, LookAtPointsForwardWithWorldUp) {
    Engine engine;
    Transform& camera = engine.world().create("camera").transform();
    camera.set_position(Vec3(0, 5, -10));
    camera.look_at(Vec3(0, 5, 0));
    expect_near(camera.forward(), Vec3(0, 0, 1), "looks along +z at a target straight ahead");
    expect_near(camera.up(), Vec3(0, 1, 0), "keeps world up");
    camera.look_at(Vec3(10, 5, -10));
    expect_near(camera.forward(), Vec3(1, 0, 0), "turns to a target on its right");
    const Vec3 e = camera.euler_angles();
    EXPECT_NEAR(e.y, 90.0f, 1e-3f) << "a turn to +x is 90 degrees about y";
}

}  // namespace
}  // namespace engine
