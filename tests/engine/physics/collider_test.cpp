#include <functional>

#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

struct ShapeCase {
    const char* name;
    std::function<Collider&(Object&)> add;
    Vec3 scale;
    float top;  // expected height of the shape's top above its object's origin, world units
};

class ShapeSizes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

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
    const auto hit = physics.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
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
                      box.set_center({0.0f, 0.5f, 0.0f});
                      return box;
                  },
                  Vec3(1.0f), 1.0f},
        ShapeCase{"sphere_scaled",
                  [](Object& o) -> Collider& {
                      auto& sphere = o.add_component<SphereCollider>();
                      sphere.set_radius(0.7f);
                      return sphere;
                  },
                  Vec3(2.0f), 1.4f},
        ShapeCase{"capsule_upright",
                  [](Object& o) -> Collider& {
                      auto& capsule = o.add_component<CapsuleCollider>();
                      capsule.set_radius(0.5f);
                      capsule.set_height(3.0f);
                      return capsule;
                  },
                  Vec3(1.0f), 1.5f},
        ShapeCase{"capsule_lying_along_x",
                  [](Object& o) -> Collider& {
                      auto& capsule = o.add_component<CapsuleCollider>();
                      capsule.set_radius(0.5f);
                      capsule.set_height(3.0f);
                      capsule.set_axis(Axis::x);
                      return capsule;
                  },
                  Vec3(1.0f), 0.5f},
        ShapeCase{"wheel_along_z",
                  [](Object& o) -> Collider& {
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
                      cylinder.set_axis(Axis::y);
                      return cylinder;
                  },
                  Vec3(1.0f, 1.5f, 1.0f), 1.5f},
        ShapeCase{"mesh_scaled",
                  [](Object& o) -> Collider& {
                      auto& mesh = o.add_component<MeshCollider>();
                      mesh.set_mesh(quad_at(0.25f));
                      return mesh;
                  },
                  Vec3(1.0f, 2.0f, 1.0f), 0.5f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, ABallRestsOnAMeshGround) {
    Object& floor = world().create("floor");
    floor.add_component<MeshCollider>().set_mesh(quad_at(0.0f));
    Object& drop = ball({0.2f, 1.0f, 0.1f});
    step(60);
    EXPECT_NEAR(drop.transform().position().y, 0.5f, 0.02f);
}

TEST_F(ColliderTest, AMeshUnderABodyTakesNoPart) {
    Object& object = world().create("crate");
    object.add_component<RigidBody>();
    auto& mesh = object.add_component<MeshCollider>();
    mesh.set_mesh(quad_at(0.0f));
    EXPECT_FALSE(mesh.in_world()) << "moving bodies need convex shapes";
    object.remove_component(*object.get_component<RigidBody>());
    EXPECT_TRUE(mesh.in_world()) << "without the body the mesh is static ground";
}

TEST_F(ColliderTest, ChangingASizeAfterJoiningRebuildsTheShape) {
    Object& object = world().create("block");
    auto& box = object.add_component<BoxCollider>();
    step();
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
    const float held = drop.transform().position().y;
    step(10);
    EXPECT_EQ(drop.transform().position().y, held) << "a kinematic body moves only with its object";
    rigid.set_kinematic(false);
    step(10);
    EXPECT_LT(drop.transform().position().y, held - 0.1f) << "dynamic again, it falls";
}

}  // namespace
}  // namespace engine
