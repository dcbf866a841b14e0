/*
 * Checks how a RigidBody answers to constraints, forces, torques, drag, a spin limit and moves of
 * its object. The usual course is to apply something, run steps of 0.02 s and compare with a value
 * worked out by hand. Impulses change the velocity at the call, while forces gather until the next
 * step and are then cleared. Where a number must be exact, gravity is switched off and the other
 * influences are removed or reset first.
 */
#include <cmath>

#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;
using C = RigidBodyConstraints;

class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, PlanarConstraintsKeepABodyInTheXYPlaneUntilReleased) {
    ground();
    Object& box = world().create("box");
    box.transform().set_position({0.0f, 2.0f, 0.0f});
    // Tilted about z, the one rotation left free, so the box tumbles when it lands instead of
    // settling flat.
    box.transform().set_euler_angles({0.0f, 0.0f, 30.0f});
    box.add_component<BoxCollider>().set_size({1.0f, 0.5f, 2.0f});
    RigidBody& rigid = box.add_component<RigidBody>();
    rigid.set_constraints(C::freeze_position_z | C::freeze_rotation_x | C::freeze_rotation_y);

    // Pushes out of the plane every step, while it tumbles onto the ground.
    for (int i = 0; i < 150; ++i) {
        // Forces last for one step only, so the pushes are given again before each.
        rigid.add_force({3.0f, 0.0f, 40.0f});
        rigid.add_torque({25.0f, -25.0f, 2.0f});
        // Applied off centre, this also twists: the arm (0.4, 0.2, 0) with 30 N along z gives a
        // torque of (6, -12, 0), wholly about the two frozen axes.
        rigid.add_force_at_position({0.0f, 0.0f, 30.0f}, rigid.position() + Vec3(0.4f, 0.2f, 0.0f));
        step();
    }
    // Exact on purpose: drifting away and being pulled back would not do.
    EXPECT_EQ(box.transform().position().z, 0.0f) << "a frozen z position must not move at all";
    // With x and y both zero in the quaternion, the rotation that remains is purely about z.
    EXPECT_NEAR(box.transform().rotation().x, 0.0f, 1e-6f) << "frozen x and y rotations must not turn";
    EXPECT_NEAR(box.transform().rotation().y, 0.0f, 1e-6f) << "frozen x and y rotations must not turn";
    EXPECT_GT(box.transform().position().x, 0.5f) << "the free axes must still move";

    const Quat settled = box.transform().rotation();
    rigid.set_constraints(C::none);
    rigid.add_force({0.0f, 0.0f, 400.0f}, ForceMode::impulse);
    rigid.add_torque({5.0f, 0.0f, 0.0f}, ForceMode::impulse);
    step(10);
    EXPECT_GT(box.transform().position().z, 0.5f) << "released, the body must move along z";
    EXPECT_GT(std::abs(rigid.angular_velocity().x), 0.5f) << "released, the body must turn about x";
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.999 stands for a turn of about 5 degrees. The absolute value is needed because q and -q
    // are the same rotation.
    EXPECT_LT(std::abs(glm::dot(settled, box.transform().rotation())), 0.999f) << "released, it must have turned";
}

TEST_F(RigidBodyTest, FreezingRotationStopsASpinningBodyAtOnce) {
    Object& object = ball({0.0f, 5.0f, 0.0f});
    RigidBody& rigid = body(object);
    rigid.set_use_gravity(false);
    rigid.set_angular_velocity({0.0f, 0.0f, 5.0f});
    rigid.set_freeze_rotation(true);
    // Read before any step runs, so the freeze itself must clear the spin.
    EXPECT_EQ(rigid.angular_velocity(), Vec3(0.0f)) << "freezing must drop the spin it had";
    const Quat before = object.transform().rotation();
    // On a free body this would change the spin during the call, so the frozen one must turn it
    // away there and not only in the step.
    rigid.add_torque({0.0f, 0.0f, 10.0f}, ForceMode::impulse);
    step(5);
    EXPECT_EQ(object.transform().rotation(), before) << "a frozen body must not turn under torque";

    rigid.set_freeze_rotation(false);
    rigid.add_torque({0.0f, 0.0f, 1.0f}, ForceMode::impulse);
    // Again read without a step, since an impulse acts at the call.
    EXPECT_GT(rigid.angular_velocity().z, 0.0f) << "unfrozen, an impulse must spin it again";
}

struct TorqueCase {
    const char* name;
    ForceMode mode;
    float spin_at_once;      // rad/s right after the call
    float spin_after_step;   // rad/s after one step
};

class TorqueModes : public PhysicsTest, public ::testing::WithParamInterface<TorqueCase> {};

// A solid sphere of 2 kg and radius 0.5 m has I = 0.4 m r² = 0.2 kg·m².
// A torque of 1 N·m then gives 5 rad/s as an impulse, or 1 × 0.02 / 0.2 = 0.1 rad/s over a step.
TEST_P(TorqueModes, ChangeTheSpinOfAKnownInertia) {
    const TorqueCase& c = GetParam();
    Object& object = ball({0.0f, 5.0f, 0.0f}, "ball", 0.5f, 2.0f);
    RigidBody& rigid = body(object);
    rigid.set_use_gravity(false);
    // No drag and a cap far above 5 rad/s, so that only the torque shapes the result.
    rigid.set_angular_drag(0.0f);
    rigid.set_max_angular_velocity(100.0f);
    // The expected spins all rest on this inertia, so the test stops here if it is wrong.
    ASSERT_NEAR(rigid.inertia_tensor().z, 0.2f, 1e-5f);

    rigid.add_torque({0.0f, 0.0f, 1.0f}, c.mode);
    EXPECT_NEAR(rigid.angular_velocity().z, c.spin_at_once, 1e-5f) << c.name;
    step();
    EXPECT_NEAR(rigid.angular_velocity().z, c.spin_after_step, 1e-5f) << c.name;
    // No torque is added before this second step, so the spin must stay the same: a force must not
    // act again, nor an impulse be repeated.
    step();
    EXPECT_NEAR(rigid.angular_velocity().z, c.spin_after_step, 1e-5f) << c.name << ": nothing may act twice";
}

INSTANTIATE_TEST_SUITE_P(Modes, TorqueModes,
                         ::testing::Values(TorqueCase{"impulse", ForceMode::impulse, 5.0f, 5.0f},
                                           TorqueCase{"force", ForceMode::force, 0.0f, 0.1f}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(RigidBodyTest, ForcesAddedBetweenStepsAccumulateAndActOnTheNextStepOnly) {
    Object& object = ball({0.0f, 5.0f, 0.0f}, "ball", 0.5f, 2.0f);
    RigidBody& rigid = body(object);
    rigid.set_use_gravity(false);
    // Frames of 8 ms: the first two run no physics step, the third runs one.
    rigid.add_force({10.0f, 0.0f, 0.0f});
    // Two frames of 8 ms make 16 ms, less than a step of 20; the third brings 24 ms, enough for
    // one step with 4 ms left over. The forces must wait through the frames that run none.
    engine.step_frame(0.008);
    rigid.add_force({10.0f, 0.0f, 0.0f});
    engine.step_frame(0.008);
    EXPECT_EQ(rigid.velocity().x, 0.0f) << "no step has run yet";
    engine.step_frame(0.008);
    // 20 N on 2 kg for 0.02 s.
    EXPECT_NEAR(rigid.velocity().x, 0.2f, 1e-6f) << "both forces must act in the step";
    // Three more steps with no new force: any of the old 20 N left over would add 0.2 m/s in each.
    step(3);
    EXPECT_NEAR(rigid.velocity().x, 0.2f, 1e-6f) << "forces must be cleared after their step";
}

TEST_F(RigidBodyTest, MaxAngularVelocityClampsImpulsesAndTorques) {
    Object& object = ball({0.0f, 5.0f, 0.0f});
    RigidBody& rigid = body(object);
    rigid.set_use_gravity(false);
    rigid.set_max_angular_velocity(10.0f);
    // The default ball of 1 kg and radius 0.5 has an inertia of 0.1, so without the limit this
    // would give 500 rad/s.
    rigid.add_torque({0.0f, 0.0f, 50.0f}, ForceMode::impulse);
    step();
    EXPECT_NEAR(glm::length(rigid.angular_velocity()), 10.0f, 1e-4f) << "an impulse must not spin it past the limit";
    for (int i = 0; i < 20; ++i) {
        // Pushes about y as well as z, so the limit must apply to the length of the spin vector:
        // 10 rad/s on each axis separately would make about 14.
        rigid.add_torque({0.0f, 30.0f, 30.0f});
        step();
        EXPECT_LE(glm::length(rigid.angular_velocity()), 10.0f + 1e-4f) << "the limit holds every step";
    }
}

TEST_F(RigidBodyTest, DragKeepsOneOverOnePlusKDtOfTheVelocityEachStep) {
    Object& object = ball({0.0f, 5.0f, 0.0f});
    RigidBody& rigid = body(object);
    rigid.set_use_gravity(false);
    rigid.set_max_angular_velocity(100.0f);
    for (const float drag : {5.0f, 20.0f, 200.0f}) {
        rigid.set_drag(drag);
        rigid.set_angular_drag(drag);
        // Set again for each drag, because the round before has slowed the body.
        rigid.set_velocity({10.0f, 0.0f, 0.0f});
        rigid.set_angular_velocity({0.0f, 0.0f, 10.0f});
        step();
        // For 5, 20 and 200 this leaves 9.09, 7.14 and 2. A factor of 1 - k dt would be -3 at 200
        // and throw the body backwards, whereas this one stays positive for any drag of zero or
        // more.
        const float kept = 10.0f / (1.0f + drag * 0.02f);
        EXPECT_NEAR(rigid.velocity().x, kept, 1e-4f) << "linear drag " << drag;
        EXPECT_NEAR(rigid.angular_velocity().z, kept, 1e-4f) << "angular drag " << drag;
    }
}

TEST_F(RigidBodyTest, InertiaComesFromTheSolidColliders) {
    Object& object = world().create("box");
    object.add_component<BoxCollider>().set_size({1.0f, 2.0f, 3.0f});
    RigidBody& rigid = object.add_component<RigidBody>();
    // With 12 kg the factor m/12 is 1, so the inertias are plain sums of squares: 4 + 9, 1 + 9 and
    // 1 + 4. The mass is set after the collider is added, so the inertia must follow a change of
    // mass.
    rigid.set_mass(12.0f);
    // m/12 × (b² + c²) per axis.
    const Vec3 inertia = rigid.inertia_tensor();
    EXPECT_NEAR(inertia.x, 13.0f, 1e-4f);
    EXPECT_NEAR(inertia.y, 10.0f, 1e-4f);
    EXPECT_NEAR(inertia.z, 5.0f, 1e-4f);
}

TEST_F(RigidBodyTest, MovingAnObjectOrItsParentMovesItsBodyAndKeepsItsVelocity) {
    Object& root = world().create("bike");
    Object& object = world().create("chassis", &root);
    object.transform().set_local_position({0.0f, 5.0f, 0.0f});
    RigidBody& rigid = object.add_component<RigidBody>();
    object.add_component<SphereCollider>();
    rigid.set_use_gravity(false);
    rigid.set_velocity({1.0f, 0.0f, 0.0f});
    step();

    // The first step brought x to 0.02. The parent's move makes it 2.02 and the next step at 1 m/s
    // makes it 2.04, while y goes from 5 to 6.
    root.transform().translate({2.0f, 1.0f, 0.0f}, Space::world);
    step();
    EXPECT_NEAR(rigid.position().x, 2.04f, 1e-4f) << "a parent's move must carry the body along";
    EXPECT_NEAR(rigid.position().y, 6.0f, 1e-4f);

    // Puts the object at an absolute place, from which one step of 0.02 m gives -2.98.
    object.transform().set_position({-3.0f, 5.0f, 0.0f});
    step();
    EXPECT_NEAR(rigid.position().x, -2.98f, 1e-4f) << "the object's own move must move the body";
    EXPECT_NEAR(rigid.velocity().x, 1.0f, 1e-5f) << "a move keeps the velocity";
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsObjectAndPushesDynamicBodies) {
    Object& pusher = world().create("pusher");
    pusher.transform().set_position({-2.0f, 0.5f, 0.0f});
    pusher.add_component<BoxCollider>();
    RigidBody& kinematic = pusher.add_component<RigidBody>();
    kinematic.set_kinematic(true);
    Object& target = ball({0.0f, 0.5f, 0.0f});
    body(target).set_use_gravity(false);

    for (int i = 0; i < 50; ++i) {
        // 0.05 m in each step is a speed of 2.5 m/s, and 50 of them take the pusher from -2 to
        // 0.5, through where the ball started.
        pusher.transform().translate({0.05f, 0.0f, 0.0f}, Space::world);
        step();
    }
    EXPECT_NEAR(kinematic.position().x, 0.5f, 1e-4f) << "a kinematic body is where its object is";
    EXPECT_GT(target.transform().position().x, 1.0f) << "the kinematic body must push the ball ahead of it";
    // The ball must have picked up speed from the pusher, not merely have been shoved out of an
    // overlap.
    EXPECT_GT(body(target).velocity().x, 0.5f);
}

}  // namespace
}  // namespace engine
