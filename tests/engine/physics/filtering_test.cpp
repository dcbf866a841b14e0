/*
 * Checks which colliders may touch each other: pairs ignored one by one, whole layers ignored
 * against each other, and the names layers go by. The first test holds a bare CollisionLayers
 * table against a plain list. The physical tests set up real objects in the fixture's
 * PhysicsWorld, change a filter between runs of steps, and read the outcome from how high a ball
 * ends up or from the trigger events logged.
 */
#include <algorithm>
#include <vector>

#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

class Filtering : public PhysicsTest {
protected:
    /// A ball resting on the ground after a short drop.
    Object& resting_ball(const std::string& name = "ball") {
        // The centre starts 0.1 m above its resting height of 0.5, a fall of about 0.14 s, so the
        // 0.6 s stepped here leave time to settle. The caller must have made a ground with its top
        // at 0 first.
        Object& object = ball({0.0f, 0.6f, 0.0f}, name);
        step(30);
        // An ASSERT macro returns void when it fails, so it cannot stand in a function that
        // returns a reference.
        EXPECT_NEAR(object.transform().position().y, 0.5f, 0.02f) << "the ball must rest on the ground first";
        return object;
    }
};

TEST(IgnoredPairs, AnswerAsTheListSaysThroughAdditionsRestoresAndForgottenColliders) {
    // Pairs are looked up in a hashed table made again at each change: enough of them to share slots,
    // one restored and one collider forgotten, must answer as the plain list would, either way round.
    CollisionLayers layers;
    EXPECT_FALSE(layers.pair_ignored(1, 2)) << "no pairs at all";
    std::vector<std::pair<std::uint64_t, std::uint64_t>> kept;
    for (std::uint64_t a = 1; a <= 12; ++a) {
        // Partners start just above a and go up in threes: 1 pairs with 2, 5, 8 and 11, and 12
        // with none, which makes 26 pairs in all.
        for (std::uint64_t b = a + 1; b <= 12; b += 3) {
            // The larger id goes in first while the list keeps the smaller first, so the table
            // must not depend on the order of a pair.
            layers.ignore_pair(b, a, true);
            kept.emplace_back(a, b);
        }
    }
    layers.ignore_pair(2, 5, false);
    std::erase(kept, std::make_pair(std::uint64_t{2}, std::uint64_t{5}));
    layers.forget(7);
    // The forgotten id can stand on either side: (3, 7) and (6, 7) go as well as (7, 8) and (7,
    // 11).
    std::erase_if(kept, [](const auto& pair) { return pair.first == 7 || pair.second == 7; });
    // Running to 13 also asks about an id that was never in a pair, and a == b asks about a
    // collider with itself; neither is in the list, so both must answer false.
    for (std::uint64_t a = 1; a <= 13; ++a) {
        for (std::uint64_t b = 1; b <= 13; ++b) {
            const bool listed = std::find(kept.begin(), kept.end(), std::make_pair(std::min(a, b), std::max(a, b))) !=
                                kept.end();
            EXPECT_EQ(layers.pair_ignored(a, b), listed) << a << " and " << b;
        }
    }
    // The loop below forgets 1 a second time, so forgetting a collider with no pairs left must do
    // no harm.
    layers.forget(1);
    for (std::uint64_t a = 1; a <= 12; ++a) layers.forget(a);
    EXPECT_FALSE(layers.pair_ignored(3, 6)) << "every collider forgotten";
}

TEST_F(Filtering, ProjectLayersHaveNames) {
    EXPECT_EQ(layer("Default"), 0);
    EXPECT_EQ(layer("Ignore Raycast"), 2);
    for (const char* name : {"Motorcycle", "Ragdoll", "IgnoreTriggerCollider"}) {
        EXPECT_GE(layer(name), 0) << name << " must be a named layer";
    }
    EXPECT_NE(layer("Motorcycle"), layer("Ragdoll"));
    EXPECT_EQ(layer("NoSuchLayer"), -1);
    // A mask has the bit of its layer's number set, so layer 2 would give 4.
    EXPECT_EQ(physics.layer_mask("Ragdoll"), 1u << layer("Ragdoll"));
}

TEST_F(Filtering, LayerMatrixIgnoresAnExistingContactAndRestoresAtRunTime) {
    Object& floor = ground();
    floor.set_layer(layer("Motorcycle"));
    Object& rider = ball({0.0f, 0.6f, 0.0f});
    rider.set_layer(layer("Ragdoll"));
    step(30);
    ASSERT_NEAR(rider.transform().position().y, 0.5f, 0.02f);

    // The ball already rests in contact here, so the filter must act on a contact that exists and
    // not just on new ones.
    physics.ignore_layer_collision(layer("Motorcycle"), layer("Ragdoll"));
    EXPECT_TRUE(physics.layer_collision_ignored(layer("Ragdoll"), layer("Motorcycle")));
    step(10);
    // Ten steps of free fall cover about 0.2 m, from 0.5 to just under 0.3, so a contact that
    // lingered would keep the ball above the bound.
    EXPECT_LT(rider.transform().position().y, 0.3f) << "ignoring the layers must drop the resting contact at once";

    physics.ignore_layer_collision(layer("Motorcycle"), layer("Ragdoll"), false);
    // The first ball has sunk into the floor by now, so a fresh one beside it shows whether the
    // restored layers collide.
    Object& second = ball({3.0f, 0.6f, 0.0f}, "second");
    second.set_layer(layer("Ragdoll"));
    step(30);
    EXPECT_NEAR(second.transform().position().y, 0.5f, 0.02f) << "restored layers collide again";
}

TEST_F(Filtering, IgnoredLayersDoNotTrigger) {
    Object& gate = trigger_box({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, "gate");
    gate.set_layer(layer("IgnoreTriggerCollider"));
    log(gate);
    physics.ignore_layer_collision(layer("IgnoreTriggerCollider"), layer("IgnoreTriggerCollider"));
    Object& rider = ball({0.0f, 0.0f, 0.0f}, "rider");
    rider.set_layer(layer("IgnoreTriggerCollider"));
    // Without gravity the rider stays inside the gate throughout, so the layer setting alone
    // decides whether an event comes.
    body(rider).set_use_gravity(false);
    step(3);
    EXPECT_TRUE(events.empty()) << "a layer that ignores itself must not trigger itself";
    physics.ignore_layer_collision(layer("IgnoreTriggerCollider"), layer("IgnoreTriggerCollider"), false);
    step(3);
    // Nothing has moved since the pair was restored, so the enter event must come from an overlap
    // that was already there. Only the gate has a log, which makes it one line.
    EXPECT_EQ(events.size(), 1u) << "restoring the layer pair lets the overlap enter";
}

TEST_F(Filtering, IgnoringTwoCollidersLetsOnePassTheOtherButNotTheRest) {
    Object& upper = ground(0.0f, "upper");
    ground(-3.0f, "lower");
    Object& drop = resting_ball();
    Collider& ball_collider = *drop.get_component<Collider>();
    Collider& upper_collider = *upper.get_component<Collider>();

    // The pair is given as ball then ground and asked for the other way round, since ignoring has
    // no direction.
    physics.ignore_collision(ball_collider, upper_collider);
    EXPECT_TRUE(physics.collision_ignored(upper_collider, ball_collider));
    drop.set_active(false);
    drop.set_active(true);  // the ignored pair outlives a trip out of the world
    step(60);
    // The lower top is at -3, so a ball of radius 0.5 rests at -2.5. The 3 m fall takes about 0.8
    // s of the 1.2 s stepped.
    EXPECT_NEAR(drop.transform().position().y, -2.5f, 0.05f) << "the ball must pass the upper ground and land on the lower";

    physics.ignore_collision(ball_collider, upper_collider, false);
    EXPECT_FALSE(physics.collision_ignored(upper_collider, ball_collider));
}

TEST_F(Filtering, IgnoringOneChildOfACompoundLeavesItsOtherChildrenColliding) {
    Object& floor = ground();
    Object& plank = world().create("plank");
    plank.transform().set_position({0.0f, 0.3f, 0.0f});
    // The plank has no collider of its own: the two spheres below are both shapes of this one
    // body, so the filter must tell children apart and not just bodies.
    plank.add_component<RigidBody>();
    Object& left = world().create("left", &plank);
    left.transform().set_local_position({-1.0f, 0.0f, 0.0f});
    Collider& left_collider = left.add_component<SphereCollider>();
    Object& right = world().create("right", &plank);
    right.transform().set_local_position({1.0f, 0.0f, 0.0f});
    right.add_component<SphereCollider>();
    // Rotation about z stays free so that the plank can tip, one end sinking while the other is
    // held up.
    body(plank).set_constraints(RigidBodyConstraints::freeze_position_z | RigidBodyConstraints::freeze_rotation_x |
                                RigidBodyConstraints::freeze_rotation_y);

    physics.ignore_collision(left_collider, *floor.get_component<Collider>());
    step(40);
    EXPECT_LT(left.transform().position().y, 0.3f) << "the ignored child sinks into the ground";
    EXPECT_GT(right.transform().position().y, 0.4f) << "the other child still rests on it";
}

}  // namespace
}  // namespace engine
