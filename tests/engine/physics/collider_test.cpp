/*
 * Checks that collider shapes take up the space their settings describe, and that they behave as
 * they should with and without a rigid body. The table-driven half lets a case's callback attach
 * one configured collider to a fresh static object, then finds the top of the shape with a ray
 * from above. The other tests build a small scene in the fixture's world, advance it with step and
 * compare positions, or in_world, with what the geometry predicts. Expected numbers follow from
 * the sizes written in the same test, so changing a size means working out its expectation again.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

// One row of the table. The callback runs on an object whose scale is already set, so the expected
// top includes the scale.
struct ShapeCase {
    const char* name;
    std::function<Collider&(Object&)> add;
    Vec3 scale;
    float top;  // expected height of the shape's top above its object's origin, world units
};

class ShapeSizes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Makes a 2 by 2 square of two triangles, level at the given height. Both are wound so that their
// normals point up (+y), towards the rays and balls that come from above.
MeshData quad_at(float height) {
    return {{{-1.0f, height, -1.0f}, {1.0f, height, -1.0f}, {1.0f, height, 1.0f}, {-1.0f, height, 1.0f}},
            {0, 2, 1, 0, 3, 2}};
}

// A ray straight down onto a static shape finds its top where its size, axis, centre and scale put it.
TEST_P(ShapeSizes, PutTheTopWhereTheSettingsSay) {
    const ShapeCase& c = GetParam();
    Object& object = world().create(c.name);
    object.transform().set_local_scale(c.scale);
    c.add(object);
    // The ray runs from y = 5 down to y = -5, which takes in the tops in the table, from 0.4 to
    // 1.5.
    const auto hit = physics.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
    // Must be an ASSERT, because the next line reads through the hit.
    ASSERT_TRUE(hit) << c.name;
    EXPECT_NEAR(hit->point.y, c.top, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeSizes,
    ::testing::Values(
        ShapeCase{"box_with_centre",
                  [](Object& o) -> Collider& {
                      auto& box = o.add_component<BoxCollider>();
                      box.set_size({2.0f, 1.0f, 2.0f});
                      // The box is 1 high and centred at 0.5, so it spans y from 0 to 1. With the
                      // centre ignored the top would be 0.5.
                      box.set_center({0.0f, 0.5f, 0.0f});
                      return box;
                  },
                  Vec3(1.0f), 1.0f},
        ShapeCase{"sphere_scaled",
                  [](Object& o) -> Collider& {
                      auto& sphere = o.add_component<SphereCollider>();
                      // Radius 0.7 under a scale of 2 gives 1.4.
                      sphere.set_radius(0.7f);
                      return sphere;
                  },
                  Vec3(2.0f), 1.4f},
        ShapeCase{"capsule_upright",
                  [](Object& o) -> Collider& {
                      auto& capsule = o.add_component<CapsuleCollider>();
                      capsule.set_radius(0.5f);
                      // The height is the whole length with the round caps included: 3 / 2 = 1.5.
                      // If it measured only the straight part, the top would be at 1.5 + 0.5 = 2.
                      capsule.set_height(3.0f);
                      return capsule;
                  },
                  Vec3(1.0f), 1.5f},
        ShapeCase{"capsule_lying_along_x",
                  [](Object& o) -> Collider& {
                      auto& capsule = o.add_component<CapsuleCollider>();
                      capsule.set_radius(0.5f);
                      capsule.set_height(3.0f);
                      // Laid on its side, the same capsule is only as high as its radius, 0.5.
                      capsule.set_axis(Axis::x);
                      return capsule;
                  },
                  Vec3(1.0f), 0.5f},
        ShapeCase{"wheel_along_z",
                  [](Object& o) -> Collider& {
                      // No axis is set here, so this pins the default one. Lying along z the top
                      // is the radius, 0.4; standing upright it would be 2 / 2 = 1.
                      auto& cylinder = o.add_component<CylinderCollider>();
                      cylinder.set_radius(0.4f);
                      cylinder.set_height(2.0f);
                      return cylinder;
                  },
                  Vec3(1.0f), 0.4f},
        ShapeCase{"cylinder_upright_stretched",
                  [](Object& o) -> Collider& {
                      auto& cylinder = o.add_component<CylinderCollider>();
                      cylinder.set_radius(0.4f);
                      cylinder.set_height(2.0f);
                      // Upright, half the height counts and is stretched by the y scale: 2 / 2 *
                      // 1.5 = 1.5.
                      cylinder.set_axis(Axis::y);
                      return cylinder;
                  },
                  Vec3(1.0f, 1.5f, 1.0f), 1.5f},
        ShapeCase{"mesh_scaled",
                  [](Object& o) -> Collider& {
                      auto& mesh = o.add_component<MeshCollider>();
                      // The vertices themselves are scaled: 0.25 * 2 = 0.5.
                      mesh.set_mesh(quad_at(0.25f));
                      return mesh;
                  },
                  Vec3(1.0f, 2.0f, 1.0f), 0.5f},
        ShapeCase{"convex_wedge_scaled",
                  [](Object& o) -> Collider& {
                      // Rising from y = 0 at x = -1 to y = 0.5 at x = 1: at x = 0 the top is 0.25, twice that scaled.
                      auto& hull = o.add_component<ConvexCollider>();
                      hull.set_points({{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}, {1, 0, 1}, {1, 0.5f, -1}, {1, 0.5f, 1}});
                      return hull;
                  },
                  Vec3(1.0f, 2.0f, 1.0f), 0.5f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, ABallRestsOnAMeshGround) {
    Object& floor = world().create("floor");
    floor.add_component<MeshCollider>().set_mesh(quad_at(0.0f));
    // Dropped away from the diagonal x = z that the two triangles share, so the ball lands on the
    // inside of one triangle.
    Object& drop = ball({0.2f, 1.0f, 0.1f});
    step(60);
    EXPECT_NEAR(drop.transform().position().y, 0.5f, 0.02f);
}

TEST_F(ColliderTest, AFastBallHittingAConvexWedgeStaysOnItsSurface) {
    // A slope of 1 in 2 whose low edge is thin: a triangle mesh of it lets a fast ball in deep.
    Object& wedge = world().create("wedge");
    wedge.add_component<ConvexCollider>().set_points(
        {{-2, 0, -1}, {-2, 0, 1}, {2, 0, -1}, {2, 0, 1}, {2, 2, -1}, {2, 2, 1}});
    Object& drop = ball({-1.5f, 2.0f, 0.0f});
    body(drop).set_velocity({12.0f, -12.0f, 0.0f});
    step(6);  // the first steps may overshoot into any shape before the contact pushes back
    float deepest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        step();
        const Vec3 at = drop.transform().position();
        // Beyond the ends of the wedge the slope formula describes no surface, so those samples
        // are left out.
        if (at.x < -2.0f || at.x > 2.0f) continue;
        // Height above the slope y = (x + 2) / 2, measured across it.
        const float clearance = (at.y - (at.x + 2.0f) * 0.5f) / std::sqrt(1.25f);
        // Depth is the radius less the clearance. With the centre at (0, 1.5) the clearance is
        // (1.5 - 1) / 1.118 = 0.447 and the depth 0.053. A ball clear of the slope gives a
        // negative depth, which leaves the maximum alone.
        deepest = std::max(deepest, 0.5f - clearance);
    }
    EXPECT_LT(deepest, 0.2f) << "the ball of radius 0.5 stayed " << deepest << " deep in the solid wedge";
    EXPECT_GT(drop.transform().position().x, 0.5f) << "pushed out onto the slope, it rolls on up";
}

TEST_F(ColliderTest, AConvexColliderMovesWithItsBody) {
    Object& crate = world().create("crate");
    crate.transform().set_position({0.0f, 3.0f, 0.0f});
    crate.add_component<RigidBody>();
    auto& hull = crate.add_component<ConvexCollider>();
    std::vector<Vec3> corners;
    for (const float x : {-0.5f, 0.5f}) {
        for (const float y : {-0.5f, 0.5f}) {
            for (const float z : {-0.5f, 0.5f}) corners.emplace_back(x, y, z);
        }
    }
    hull.set_points(corners);
    EXPECT_TRUE(hull.in_world()) << "a convex shape may move";
    Object& floor = world().create("floor");
    // A box 1 high centred on the origin has its top at y = 0.5. The crate's half height of 0.5 on
    // top of that puts its centre at 1.
    floor.add_component<BoxCollider>().set_size({10.0f, 1.0f, 10.0f});
    step(120);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f) << "a unit cube of corners falls and rests on its face";
}

TEST_F(ColliderTest, AMeshUnderABodyTakesNoPart) {
    Object& object = world().create("crate");
    object.add_component<RigidBody>();
    auto& mesh = object.add_component<MeshCollider>();
    mesh.set_mesh(quad_at(0.0f));
    EXPECT_FALSE(mesh.in_world()) << "moving bodies need convex shapes";
    // No step runs between the removal and the check, so in_world has to be right as soon as the
    // body is gone.
    object.remove_component(*object.get_component<RigidBody>());
    EXPECT_TRUE(mesh.in_world()) << "without the body the mesh is static ground";
}

TEST_F(ColliderTest, ChangingASizeAfterJoiningRebuildsTheShape) {
    Object& object = world().create("block");
    auto& box = object.add_component<BoxCollider>();
    // Lets the box join the world at its first size, so that the next line changes a shape already
    // in use.
    step();
    // A height of 4 about the origin puts the top at 2. The ray is cast without another step, so
    // the query itself must see the new size.
    box.set_size({1.0f, 4.0f, 1.0f});
    const auto hit = physics.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
}

TEST_F(ColliderTest, SwitchingABodyToKinematicHoldsItAndBackLetsItFall) {
    Object& drop = ball({0.0f, 5.0f, 0.0f});
    RigidBody& rigid = body(drop);
    step(10);
    rigid.set_kinematic(true);
    // The ball has been falling for ten steps by now. The speed it gathered must not carry it on
    // once it is kinematic, which is why the check below asks for exact equality.
    const float held = drop.transform().position().y;
    step(10);
    EXPECT_EQ(drop.transform().position().y, held) << "a kinematic body moves only with its object";
    rigid.set_kinematic(false);
    step(10);
    EXPECT_LT(drop.transform().position().y, held - 0.1f) << "dynamic again, it falls";
}

}  // namespace
}  // namespace engine
