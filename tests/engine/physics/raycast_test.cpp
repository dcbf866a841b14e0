/*
 * Checks what PhysicsWorld::raycast reports: the closest collider that the layer mask and trigger
 * setting let through, with its distance, point, normal, object and body. One scene is cast at
 * with a table of filter settings, and single tests cover rays that start inside shapes, compound
 * children and moving bodies. The last test reaches through the engine's internal headers to the
 * Bullet world below and holds each ray against Bullet's own cast, which is why those headers are
 * included.
 */
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/simulation.h"
#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

// One row of the filter table: the scene and the ray stay the same, and only the arguments of the
// query and the global trigger setting change.
struct RayCase {
    // Also becomes part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    float max_distance;
    std::uint32_t layer_mask;
    QueryTriggers triggers;
    // Counts only when triggers is use_global; with collide or ignore the query decides for
    // itself.
    bool global_hits_triggers;
    const char* expected;  // object hit, or null for none
    // Measured from the start of the ray at y = 5, and not looked at when nothing is expected.
    float distance;
};

class Raycasts : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

// From 5 m up, straight down: a trigger plate 3 m up, a hidden plate on
// "Ignore Raycast" 2 m up, and the ground's top at 0.
TEST_P(Raycasts, FindTheClosestColliderTheFiltersAllow) {
    const RayCase& c = GetParam();
    ground();
    // Plates 0.2 thick have their tops 0.1 above their centres, so this one is met at 5 - 3.1 =
    // 1.9 m and the hidden one at 5 - 2.1 = 2.9 m.
    trigger_box({0.0f, 3.0f, 0.0f}, {2.0f, 0.2f, 2.0f}, "plate");
    Object& hidden = world().create("hidden");
    hidden.transform().set_position({0.0f, 2.0f, 0.0f});
    hidden.add_component<BoxCollider>().set_size({2.0f, 0.2f, 2.0f});
    hidden.set_layer(CollisionLayers::ignore_raycast_layer);
    physics.set_queries_hit_triggers(c.global_hits_triggers);

    // The direction is 2 long on purpose, since distances must be in metres whatever its length.
    // If the reach grew with it, the "too_short" ray would go 9.8 m and hit the ground.
    const auto hit = physics.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, c.max_distance, c.layer_mask, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(hit) << c.name << ": nothing should be hit";
        return;
    }
    // An ASSERT, because the lines below read through the hit and must not run on an empty one.
    ASSERT_TRUE(hit) << c.name << ": " << c.expected << " should be hit";
    EXPECT_EQ(hit->object->name(), c.expected) << c.name;
    EXPECT_EQ(hit->collider, hit->object->get_component<Collider>()) << c.name;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
    EXPECT_NEAR(hit->point.y, 5.0f - c.distance, 1e-3f) << c.name;
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f) << c.name;
}

constexpr std::uint32_t everything = PhysicsWorld::all_layers;
// Leaves out "Ignore Raycast", so the hidden plate shows up only when a case asks for everything.
constexpr std::uint32_t usual = PhysicsWorld::default_raycast_layers;

// The row without the default layer clears bit 0, where the ground and the trigger plate are,
// while the hidden plate's layer is already missing from the usual mask, so nothing is left to
// hit. The "too_short" ray ends 0.1 m above the ground.
INSTANTIATE_TEST_SUITE_P(
    Cases, Raycasts,
    ::testing::Values(RayCase{"triggers_ignored_by_default", 10.0f, usual, QueryTriggers::use_global, false, "ground", 5.0f},
                      RayCase{"too_short", 4.9f, usual, QueryTriggers::use_global, false, nullptr, 0.0f},
                      RayCase{"asked_for_triggers", 10.0f, usual, QueryTriggers::collide, false, "plate", 1.9f},
                      RayCase{"global_setting_hits_triggers", 10.0f, usual, QueryTriggers::use_global, true, "plate", 1.9f},
                      RayCase{"ignore_beats_global_setting", 10.0f, usual, QueryTriggers::ignore, true, "ground", 5.0f},
                      RayCase{"all_layers_include_ignore_raycast", 10.0f, everything, QueryTriggers::ignore, false,
                              "hidden", 2.9f},
                      RayCase{"mask_without_default_layer", 10.0f, usual & ~1u, QueryTriggers::ignore, false, nullptr,
                              0.0f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, MissesWhatIsNotInThePath) {
    ground();
    EXPECT_FALSE(physics.raycast({0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 100.0f)) << "pointing away";
    // A zero vector cannot be normalised, so it must give no hit instead of a meaningless ray.
    EXPECT_FALSE(physics.raycast({0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 100.0f)) << "no direction";
    // The ground is 40 m wide about the origin and ends at x = 20, well short of this ray.
    EXPECT_FALSE(physics.raycast({30.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f)) << "beside the ground";
}

TEST_F(RaycastTest, AProbeFromInsideAWheelHitsTheGroundBelowIt) {
    ground();
    Object& wheel = ball({0.0f, 0.35f, 0.0f}, "wheel", 0.35f);
    wheel.set_layer(layer("Motorcycle"));
    step(20);
    // The wheel's centre is 0.35 m above the ground, so a reach of 0.4 goes 5 cm past the surface.
    const auto hit = physics.raycast(wheel.transform().position(), {0.0f, -1.0f, 0.0f}, 0.4f);
    ASSERT_TRUE(hit) << "the grounded wheel's probe must reach the ground";
    EXPECT_EQ(hit->object->name(), "ground") << "the wheel the ray starts in is not reported";
    EXPECT_NEAR(hit->distance, 0.35f, 0.01f);
}

struct InsideCase {
    const char* name;
    Vec3 from;  // the ball's centre is (0, 2, 0), its radius 0.5
    Vec3 direction;
    const char* expected;
    float distance;
};

// A ray that starts in a ball: from its very centre the ball is never hit, from
// anywhere else inside it is hit at once if the ray heads inwards, and from
// outside it is hit on its surface.
TEST_F(RaycastTest, ARayStartingInABallSeesItOnlyAsTheCastDoes) {
    ground();
    Object& ball = world().create("ball");
    ball.transform().set_position({0.0f, 2.0f, 0.0f});
    // No rigid body is added, so the ball hangs where it is put. No step is run either: a collider
    // must be found by casts as soon as it is set up.
    ball.add_component<SphereCollider>().set_radius(0.5f);
    const Vec3 down(0.0f, -1.0f, 0.0f);
    // The ball spans y from 1.5 to 2.5. From 2.2 a ray going down heads for the centre and hits at
    // distance 0; from 1.8 it heads away, leaves the ball and meets the ground after 1.8 m. From
    // 4.0 it meets the ball's top after 1.5 m.
    const InsideCase cases[] = {
        {"from_the_centre", {0.0f, 2.0f, 0.0f}, down, "ground", 2.0f},
        {"from_the_centre_sideways", {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, nullptr, 0.0f},
        {"off_centre_heading_in", {0.0f, 2.2f, 0.0f}, down, "ball", 0.0f},
        {"off_centre_heading_out", {0.0f, 1.8f, 0.0f}, down, "ground", 1.8f},
        {"just_outside", {0.0f, 2.501f, 0.0f}, down, "ball", 0.001f},
        {"above", {0.0f, 4.0f, 0.0f}, down, "ball", 1.5f},
    };
    for (const InsideCase& c : cases) {
        const auto hit = physics.raycast(c.from, c.direction, 10.0f);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->object->name(), c.expected) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
    }
}

TEST_F(RaycastTest, NamesTheCompoundChildHitAndItsBody) {
    Object& bike = world().create("bike");
    RigidBody& rigid = bike.add_component<RigidBody>();
    rigid.set_use_gravity(false);
    Object& seat = world().create("seat", &bike);
    seat.transform().set_local_position({-1.0f, 0.0f, 0.0f});
    seat.add_component<BoxCollider>();
    Object& tank = world().create("tank", &bike);
    // The children sit 1 m to either side of the bike, so a ray down x = 1 passes over the tank
    // and well clear of the seat.
    tank.transform().set_local_position({1.0f, 0.0f, 0.0f});
    auto& tank_collider = tank.add_component<BoxCollider>();

    const auto hit = physics.raycast({1.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &tank_collider);
    EXPECT_EQ(hit->object, &tank);
    // The body is on the parent, not on the object hit, so the two answers must come from
    // different objects.
    EXPECT_EQ(hit->rigid_body, &rigid);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, SeesFastBodiesWhereTheLastStepLeftThem) {
    Object& dart = ball({0.0f, 0.0f, 0.0f}, "dart", 0.2f);
    body(dart).set_use_gravity(false);
    body(dart).set_velocity({50.0f, 0.0f, 0.0f});  // one metre per step
    step(5);
    const float x = dart.transform().position().x;
    ASSERT_NEAR(x, 5.0f, 1e-3f);
    // 0.1 m to the side still lies within the radius of 0.2, but it is over a metre from where the
    // dart was one step before, so bounds left over from that step would miss it.
    const auto hit = physics.raycast({x + 0.1f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit) << "the ray must find the body at its new place";
    EXPECT_EQ(hit->object, &dart);
}

// Rays swept across a box, a tilted capsule, a cylinder and a moving ball, closest to their edges,
// where a test of the bounds could drop a hit: each finds what Bullet's own cast finds, at the same
// fraction.
TEST_F(RaycastTest, FindsWhatBulletsOwnCastFindsAtTheEdgesOfShapes) {
    Object& crate = world().create("crate");
    crate.transform().set_position({-3.0f, 1.0f, 0.0f});
    crate.transform().set_euler_angles({0.0f, 0.0f, 30.0f});
    crate.add_component<BoxCollider>().set_size({1.0f, 0.6f, 1.0f});
    Object& pipe = world().create("pipe");
    pipe.transform().set_position({0.0f, 1.0f, 0.0f});
    pipe.transform().set_euler_angles({0.0f, 0.0f, 60.0f});
    auto& capsule = pipe.add_component<CapsuleCollider>();
    capsule.set_radius(0.3f);
    capsule.set_height(2.0f);
    Object& drum = world().create("drum");
    drum.transform().set_position({3.0f, 1.0f, 0.0f});
    drum.add_component<CylinderCollider>().set_radius(0.5f);
    Object& dart = ball({6.0f, 1.0f, 0.0f}, "dart", 0.4f);
    body(dart).set_use_gravity(false);
    body(dart).set_velocity({10.0f, 0.0f, 0.0f});
    // Three steps carry the dart about 0.6 m, so the rays must find it at its stepped place, not
    // where it was made.
    step(3);

    // Both casts run on the same Bullet world, so any difference comes from the casting and not
    // from the scene.
    btCollisionWorld& bullet = physics_detail::Access::simulation(&physics)->bullet().dynamics;
    const float length = 10.0f;
    int hits = 0;
    int rays = 0;
    // Straight down, slanted along x and tipped slightly towards z, so the edges are met from more
    // than one side.
    for (const Vec3 direction : {Vec3(0.0f, -1.0f, 0.0f), glm::normalize(Vec3(1.0f, -2.0f, 0.0f)),
                                 glm::normalize(Vec3(0.0f, -1.0f, 0.05f))}) {
        // Over 2000 rays for each direction, about 6 mm apart, so that many pass just inside or
        // just outside an edge.
        for (float x = -5.0f; x <= 8.5f; x += 0.00625f) {
            // Each ray passes through (x, 5, 0.2) but starts 1.5 m before it, above the shapes,
            // and 0.2 off their centre line in z.
            const Vec3 origin = Vec3(x, 5.0f, 0.2f) - direction * 1.5f;
            const auto hit = physics.raycast(origin, direction, length);
            const btVector3 from = physics_detail::to_bt(origin);
            // The end the world works out.
            const btVector3 to = physics_detail::to_bt(origin + direction / glm::length(direction) * length);
            btCollisionWorld::ClosestRayResultCallback own(from, to);
            // Bullet has more than one convex ray test, and their fractions can differ slightly.
            // This flag picks the GJK one, which matters because the distances below are compared
            // exactly.
            own.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            bullet.rayTest(from, to, own);
            ++rays;
            // An ASSERT ends the sweep at the first ray the casts disagree on, instead of
            // reporting thousands of them.
            ASSERT_EQ(hit.has_value(), own.hasHit()) << "x " << x;
            if (!hit) continue;
            ++hits;
            EXPECT_EQ(physics_detail::proxy_of(own.m_collisionObject)->collider, hit->collider) << "x " << x;
            // Exact equality holds only if both casts get the same end points to the last bit, so
            // the end above is worked out with the same division and order of operations as the
            // world uses, although the direction is already normalised.
            EXPECT_EQ(hit->distance, float(own.m_closestHitFraction) * length) << "x " << x;
        }
    }
    // Two casts that miss everything would agree as well, so the sweep must hit with more than a
    // quarter of its rays and, below, with fewer than three quarters.
    EXPECT_GT(hits, rays / 4) << "the sweep must meet the shapes";
    EXPECT_LT(hits, rays * 3 / 4) << "and pass them by";
}

}  // namespace
}  // namespace engine
