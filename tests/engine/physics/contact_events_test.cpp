/*
 * Checks which trigger and collision events the physics reports, to whom and in what order.
 * Calling log on an object makes it write a line of the form receiver:kind:other into the list
 * `events`, which is shared by the logs of a test, so "gate:enter:rider" means that the gate heard
 * the rider come in. Tests build a scene, step it and compare the list, either whole where order
 * matters or by counting one line. Objects without a log write nothing, so an expected list names
 * only the receivers that a test has chosen to log. Collision details are read from the
 * last_collision of the log that received them.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::EventLog;
using testing::PhysicsTest;

class ContactEvents : public PhysicsTest {
protected:
    /// A weightless ball at x = -3 sliding at 5 m/s towards +x.
    Object& mover(const std::string& name = "ball") {
        Object& object = ball({-3.0f, 0.0f, 0.0f}, name);
        // Without gravity the ball keeps to y = 0 and goes through the gates instead of dropping
        // past them.
        body(object).set_use_gravity(false);
        body(object).set_velocity({5.0f, 0.0f, 0.0f});
        return object;
    }

    // Matches whole lines, for tests where the order or the other receivers do not matter.
    long count(const std::string& line) const { return std::count(events.begin(), events.end(), line); }
};

TEST_F(ContactEvents, TriggerEnterFiresOncePerEntryAndAgainAfterLeavingAndReentering) {
    // The gate spans x from -0.5 to 0.5, so a ball of radius 0.5 overlaps it while its centre is
    // between -1 and 1. Starting at -3, it comes in after 2 m and is out after 4 m.
    Object& gate = trigger_box({0.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, "gate");
    log(gate);
    Object& rider = mover("rider");
    log(rider);

    step(60);  // through the gate and out the other side
    EXPECT_THAT(events, ElementsAre("gate:enter:rider", "rider:enter:gate", "gate:exit:rider", "rider:exit:gate"))
        << "one entry gives one enter and one exit, on both sides";

    // Drops the lines of the first pass, so the counts below cover the return trip alone.
    events.clear();
    body(rider).set_velocity({-5.0f, 0.0f, 0.0f});
    step(60);
    EXPECT_EQ(count("gate:enter:rider"), 1) << "riding back through is a second entry";
    EXPECT_EQ(count("gate:exit:rider"), 1);
}

TEST_F(ContactEvents, TriggerEnteringATriggerReportsEnter) {
    Object& finish = trigger_box({0.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, "finish");
    log(finish);
    // The rider's trigger rides on its body and has no solid shape.
    Object& rider = world().create("rider");
    rider.transform().set_position({-3.0f, 0.0f, 0.0f});
    RigidBody& rigid = rider.add_component<RigidBody>();
    rigid.set_use_gravity(false);
    rigid.set_velocity({5.0f, 0.0f, 0.0f});
    auto& sensor = rider.add_component<SphereCollider>();
    sensor.set_trigger(true);
    log(rider);

    step(30);
    EXPECT_EQ(count("finish:enter:rider"), 1) << "a static trigger must see a riding trigger come in";
    EXPECT_EQ(count("rider:enter:finish"), 1);
    // The sensor must name the body on its own object as the one that carries it.
    EXPECT_EQ(sensor.attached_rigid_body(), &rigid);
}

// One placement of the ball beside the gate, and whether the two shapes really overlap there. Rows
// that leave out the last fields get a ball of radius 0.5 and an unturned cube.
struct OverlapCase {
    const char* name;
    Vec3 ball_at;
    bool overlaps;
    float radius = 0.5f;
    /// The cube's turn about z, in degrees.
    float gate_turn = 0.0f;
};

class TriggerOverlap : public ContactEvents, public ::testing::WithParamInterface<OverlapCase> {};

// A ball (radius 0.5 unless told) held still near a 2 m trigger cube: it is in exactly when the
// shapes overlap, not when their bounds do, and it stays in without flickering while it rests there.
TEST_P(TriggerOverlap, CountsOnlyRealOverlapAndHoldsItWhileResting) {
    const OverlapCase& c = GetParam();
    Object& gate = trigger_box({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, "gate");
    gate.transform().set_rotation(glm::angleAxis(glm::radians(c.gate_turn), Vec3(0.0f, 0.0f, 1.0f)));
    log(gate);
    Object& rider = ball(c.ball_at, "rider", c.radius);
    // A trigger does not push, so without gravity the ball stays where it was put.
    body(rider).set_use_gravity(false);

    // Many steps at rest: an overlap that flickered would show up as a second enter or as an exit.
    step(50);
    EXPECT_EQ(count("gate:enter:rider"), c.overlaps ? 1 : 0) << c.name;
    EXPECT_EQ(count("gate:exit:rider"), 0) << c.name;

    // Moves the ball away in one jump. A single step must then report the exit, and nothing at all
    // where the ball was never in.
    rider.transform().set_position({10.0f, 0.0f, 0.0f});
    step();
    EXPECT_EQ(count("gate:exit:rider"), c.overlaps ? 1 : 0) << c.name << ": leaving ends the overlap";
}

// The faces lie 1 m from the centre. At (1.3, 1.3) the ball's centre is 0.3 * 1.414 = 0.42 from
// the cube's edge, within its radius of 0.5; at (1.4, 1.4) it is 0.57 away and so outside. With
// the cube turned by 45 degrees, (0.95, 0.95) lies 1.34 from the centre straight out through a
// face, 0.34 beyond it and far more than the radius of 0.04.
INSTANTIATE_TEST_SUITE_P(
    Places, TriggerOverlap,
    ::testing::Values(OverlapCase{"centred", {0.0f, 0.0f, 0.0f}, true},
                      OverlapCase{"into_a_face_by_5_cm", {1.45f, 0.0f, 0.0f}, true},
                      OverlapCase{"clear_of_a_face_by_5_cm", {1.55f, 0.0f, 0.0f}, false},
                      // The ball's bounds overlap the cube's near its corner in both cases.
                      OverlapCase{"over_a_corner", {1.3f, 1.3f, 0.0f}, true},
                      OverlapCase{"beside_a_corner", {1.4f, 1.4f, 0.0f}, false},
                      // Wholly inside, a hair's breadth from a face, and just through it.
                      OverlapCase{"inside_touching_a_face", {0.49f, 0.0f, 0.0f}, true},
                      OverlapCase{"wholly_inside_small", {0.0f, 0.9f, 0.0f}, true, 0.05f},
                      OverlapCase{"small_and_just_outside_a_face", {1.03f, 0.0f, 0.0f}, false, 0.02f},
                      // Turned by 45 degrees: the cube's world bounds hold all three, the unturned cube
                      // would hold the last, and only the first is in it.
                      OverlapCase{"inside_a_turned_cube", {0.0f, 0.6f, 0.0f}, true, 0.2f, 45.0f},
                      OverlapCase{"beside_a_turned_cube_within_its_bounds", {1.05f, 1.05f, 0.0f}, false, 0.2f, 45.0f},
                      OverlapCase{"beside_a_turned_cube_where_the_unturned_one_was", {0.95f, 0.95f, 0.0f}, false, 0.04f,
                                  45.0f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ContactEvents, CollisionEnterReachesBothSidesOnceWithNormalsTowardsEachSide) {
    Object& floor = ground();
    EventLog& floor_log = log(floor);
    // The ball's underside starts 1.5 m above the ground. At standard gravity that fall ends at
    // about 5.4 m/s, just over the 5 asked for below. The reported velocity must therefore be the
    // one from before the contact stopped the ball.
    Object& drop = ball({0.0f, 2.0f, 0.0f}, "drop");
    EventLog& drop_log = log(drop);

    step(100);  // falls, lands, comes to rest
    EXPECT_THAT(events, ElementsAre("ground:hit:drop", "drop:hit:ground")) << "resting contact must not begin again";
    const Collision& seen = drop_log.last_collision;
    // A collision names the other side's body: none for the ground here, and the ball's in the
    // floor's log below.
    EXPECT_EQ(seen.rigid_body, nullptr) << "the ground is static";
    EXPECT_NEAR(seen.normal.y, 1.0f, 1e-3f) << "the ball's normal points from the ground to the ball";
    EXPECT_GT(seen.relative_velocity.y, 5.0f) << "the ground meets the falling ball from below";
    EXPECT_NEAR(seen.point.y, 0.0f, 0.05f);
    EXPECT_GT(seen.impulse.y, 0.0f) << "the ground pushes the ball up";
    EXPECT_NEAR(floor_log.last_collision.normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(floor_log.last_collision.rigid_body, &body(drop));
}

TEST_F(ContactEvents, ACompoundChildReportsItselfToItsObjectAndItsBody) {
    Object& gate = trigger_box({0.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, "gate");
    log(gate);
    Object& bike = world().create("bike");
    bike.transform().set_position({-3.0f, 0.0f, 0.0f});
    RigidBody& rigid = bike.add_component<RigidBody>();
    rigid.set_use_gravity(false);
    log(bike);
    Object& front = world().create("front", &bike);
    front.transform().set_local_position({0.6f, 0.0f, 0.0f});
    front.add_component<BoxCollider>().set_size({0.5f, 0.5f, 0.5f});
    log(front);
    // This part gets no log, so the gate's line is the only one that can name it.
    Object& back = world().create("back", &bike);
    back.transform().set_local_position({-0.6f, 0.0f, 0.0f});
    back.add_component<SphereCollider>().set_radius(0.25f);
    rigid.set_velocity({5.0f, 0.0f, 0.0f});

    // The front box reaches the gate after 1.65 m of travel and the back sphere after 2.85 m.
    // These steps must end between the two, so changing a size, an offset or the speed may call
    // for another step count.
    step(20);  // the front part is in the gate, the back one not yet
    EXPECT_THAT(events, ElementsAre("gate:enter:front", "front:enter:gate", "bike:enter:gate"))
        << "the gate sees the child collider; the child's object and the body's object both hear of it";
    step(10);
    EXPECT_EQ(count("gate:enter:back"), 1) << "each child collider enters on its own";
}

TEST_F(ContactEvents, AnInactiveRootLeavesTheWorldAndRejoinsWhenActivated) {
    Object& level = world().create("level");
    ground(0.0f, "ground", &level);
    Object& gate = trigger_box({0.0f, 1.0f, 0.0f}, {4.0f, 1.0f, 4.0f}, "gate");
    // As a child of the level, the gate is switched off and on together with it.
    gate.set_parent(&level);
    log(gate);
    level.set_active(false);

    Object& drop = ball({0.0f, 3.0f, 0.0f}, "drop");
    step(50);
    EXPECT_LT(drop.transform().position().y, -1.0f) << "an inactive level must not hold the ball up";
    EXPECT_THAT(events, IsEmpty()) << "an inactive trigger must not fire";
    // The ray ends at y = -0.5. That is deep enough to cross the gate and the ground's top at 0,
    // yet short of the ball, whose centre has dropped below -1.
    EXPECT_FALSE(physics.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 5.5f)) << "rays must pass it too";

    drop.transform().set_position({0.0f, 3.0f, 0.0f});
    // Clears the speed gathered in the long fall, so the ball comes down on the ground as from a
    // fresh drop.
    body(drop).set_velocity(Vec3(0.0f));
    level.set_active(true);
    step(60);
    EXPECT_NEAR(drop.transform().position().y, 0.5f, 0.02f) << "the activated level's ground must hold the ball";
    // The gate spans y from 0.5 to 1.5 and the ball at rest reaches from 0 to 1, so it stays
    // inside and must be reported only once.
    EXPECT_EQ(count("gate:enter:drop"), 1) << "the activated trigger fires";
}

TEST_F(ContactEvents, DisabledColliderNeitherCollidesNorTriggers) {
    Object& gate = trigger_box({0.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, "gate");
    log(gate);
    auto& sensor = *gate.get_component<Collider>();
    sensor.set_enabled(false);
    Object& rider = mover("rider");
    step(60);
    EXPECT_THAT(events, IsEmpty());

    // By now the rider has passed through unnoticed and is on the far side, so it has to come back
    // to enter.
    sensor.set_enabled(true);
    body(rider).set_velocity({-5.0f, 0.0f, 0.0f});
    step(60);
    EXPECT_EQ(count("gate:enter:rider"), 1);
}

TEST_F(ContactEvents, ObjectsThatLeaveTheWorldGiveNoExitAndEnterAgainOnReturn) {
    Object& gate = trigger_box({0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, "gate");
    log(gate);
    Object& rider = ball({0.0f, 0.0f, 0.0f}, "rider");
    body(rider).set_use_gravity(false);
    step(3);
    // An ASSERT, because the checks below mean nothing unless the ball was first seen inside.
    ASSERT_THAT(events, ElementsAre("gate:enter:rider"));
    rider.set_active(false);
    step(3);
    EXPECT_THAT(events, ElementsAre("gate:enter:rider")) << "leaving the world is not an exit";
    // The ball has not moved. A second enter is possible only if the overlap was forgotten when
    // the ball left the world.
    rider.set_active(true);
    step(3);
    EXPECT_THAT(events, ElementsAre("gate:enter:rider", "gate:enter:rider")) << "coming back inside is an entry";
}

// An action to carry out in the middle of event delivery. The expected hits are the ground's for
// both balls together: the first ball accounts for one, so the second is due ground_hits - 1.
struct CallbackCase {
    const char* name;
    std::function<void(Object&)> act;
    long ground_hits;
};

class CallbackChanges : public ContactEvents, public ::testing::WithParamInterface<CallbackCase> {};

// Two balls land in the same step. The first ball's handler acts on both; the
// second ball's pair must then be skipped unless its ball is still in the world.
TEST_P(CallbackChanges, AreSafeAndLaterEventsSeeThem) {
    const CallbackCase& c = GetParam();
    Object& floor = ground();
    log(floor);
    // Both balls have the same size and start at the same height, which makes them land together.
    // The cases that expect one hit also need the first ball's pair to be delivered before the
    // second's.
    Object& first = ball({-2.0f, 1.0f, 0.0f}, "first");
    Object& second = ball({2.0f, 1.0f, 0.0f}, "second");
    // Held as a reference that can come back null, which the handler checks before it touches the
    // second ball.
    const ObjectRef second_ref = second;
    bool acted = false;
    log(first).on_collision = [&](const Collision&) {
        // Acts on the first hit only, since the components that some actions remove are gone after
        // that.
        if (acted) return;
        acted = true;
        c.act(first);
        if (Object* other = second_ref.get()) c.act(*other);
    };
    log(second);

    step(40);
    EXPECT_TRUE(acted);
    // The ground hears of a pair before the ball does, so this line is already written when the
    // ball's handler acts.
    EXPECT_EQ(count("ground:hit:first"), 1) << c.name;
    EXPECT_EQ(count("ground:hit:second"), c.ground_hits - 1) << c.name;
    step(40);  // the world keeps going with whatever is left
    EXPECT_EQ(count("ground:hit:second"), c.ground_hits - 1) << c.name;
}

// Two hits mean that the second ball's pair is still delivered, one that it is skipped. Taking
// away only the body or only the collider must be enough to skip it.
INSTANTIATE_TEST_SUITE_P(
    Actions, CallbackChanges,
    ::testing::Values(
        // Destroying waits for the end of the frame: the second ball still lands.
        CallbackCase{"destroy", [](Object& o) { o.world().destroy(o); }, 2},
        CallbackCase{"deactivate", [](Object& o) { o.set_active(false); }, 1},
        CallbackCase{"remove_body", [](Object& o) { o.remove_component(*o.get_component<RigidBody>()); }, 1},
        CallbackCase{"remove_collider", [](Object& o) { o.remove_component(*o.get_component<Collider>()); }, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace engine
