/*
 * Checks hinge and configurable joints: free spin, motor, limits, drives, release, and when a
 * joint counts as being in the world. The hinge tests that turn a wheel share one rig, push the
 * wheel with torque or a motor, and compare the hinge's own angle with a known one or with the
 * body's pose. Tests that build a rig in a loop destroy it and run a step before the next one
 * takes its place.
 */
#include <cmath>

#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

class JointTest : public PhysicsTest {
protected:
    // Plain pointers to objects the world owns; none of them may be used once destroy() has been
    // called.
    struct Rig {
        Object* chassis;
        Object* wheel;
        HingeJoint* hinge;
        RigidBody& wheel_body() const { return *wheel->get_component<RigidBody>(); }
        void destroy(World& world) const {
            world.destroy(*chassis);
            world.destroy(*wheel);
        }
    };

    /// A kinematic chassis at the origin with a wheel hinged to it about z, one metre ahead.
    Rig wheel_on_chassis() {
        Object& chassis = world().create("chassis");
        chassis.add_component<BoxCollider>();
        // Kinematic, so the wheel's pull cannot move it and the axle stays at (1, 0, 0) for the
        // whole test.
        chassis.add_component<RigidBody>().set_kinematic(true);
        Object& wheel = world().create("wheel");
        wheel.transform().set_position({1.0f, 0.0f, 0.0f});
        auto& cylinder = wheel.add_component<CylinderCollider>();
        cylinder.set_radius(0.35f);
        cylinder.set_height(0.2f);
        RigidBody& rigid = wheel.add_component<RigidBody>();
        rigid.set_use_gravity(false);
        // With no angular drag, and a high speed cap below, spin given to the wheel is neither
        // worn away nor cut short at a low speed.
        rigid.set_angular_drag(0.0f);
        rigid.set_max_angular_velocity(120.0f);
        // With contact between the two ruled out, the hinge alone decides how the wheel moves.
        // Both colliders must exist by this point, as they are dereferenced here.
        physics.ignore_collision(*wheel.get_component<Collider>(), *chassis.get_component<Collider>());
        HingeJoint& hinge = wheel.add_component<HingeJoint>();
        hinge.set_axis({0.0f, 0.0f, 1.0f});
        // The wheel and the chassis both have their bodies by now, which the joint needs before it
        // can enter the world.
        hinge.set_connected_body(chassis.get_component<RigidBody>());
        return {&chassis, &wheel, &hinge};
    }
};

TEST_F(JointTest, HingedWheelSpinsFreelyAndAFrozenOneDoesNot) {
    for (const bool frozen : {false, true}) {
        const Rig rig = wheel_on_chassis();
        HingeJoint& hinge = *rig.hinge;
        RigidBody& rigid = rig.wheel_body();
        ASSERT_TRUE(hinge.in_world());
        // Set after the joint has entered the world, so the freeze has to work on a body that is
        // already hinged.
        rigid.set_freeze_rotation(frozen);
        // 25 impulses of 0.048 N·m·s add up to 1.2, the same as a torque of 2.4 N·m held for half
        // a second.
        for (int i = 0; i < 25; ++i) {
            // The throttle: an angular impulse about -z every step.
            rigid.add_torque({0.0f, 0.0f, -2.4f * 0.02f}, ForceMode::impulse);
            step();
        }
        if (frozen) {
            // Compared exactly: the frozen body must take up none of the impulse, not merely a
            // little.
            EXPECT_EQ(rigid.angular_velocity(), Vec3(0.0f)) << "a frozen wheel must not spin";
            EXPECT_NEAR(hinge.angle(), 0.0f, 1e-3f) << "a frozen wheel must not turn on its hinge";
        } else {
            EXPECT_LT(rigid.angular_velocity().z, -1.0f) << "a free wheel must spin under the impulses";
            // Only the size of the angle is tested here; which way it counts is settled by the
            // motor test.
            EXPECT_GT(std::abs(hinge.angle()), 1.0f);
        }
        EXPECT_NEAR(glm::length(rigid.position() - Vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-3f)
            << "the hinge must hold the wheel on its axle";
        rig.destroy(world());
        step();
    }
}

TEST_F(JointTest, HingeMotorTurnsTheBodyTheWayItsAngleCounts) {
    const Rig rig = wheel_on_chassis();
    HingeJoint& hinge = *rig.hinge;
    hinge.set_motor({.target_velocity = 90.0f, .force = 100.0f});
    hinge.set_use_motor(true);
    // 50 steps of 0.02 s make one second. A single step at full speed turns 1.8 degrees, so the
    // tolerance of 2 allows for little more than one step lost in getting up to speed.
    step(50);
    EXPECT_NEAR(hinge.angle(), 90.0f, 2.0f) << "90 degrees per second for one second";
    // The chassis never turns, so the wheel's angle in the world and the hinge's angle must agree,
    // sign included.
    EXPECT_NEAR(rig.wheel->transform().euler_angles().z, 90.0f, 2.0f) << "a positive angle is counter-clockwise about +z";
}

TEST_F(JointTest, HingeLimitsHoldTheAngleAndEqualLimitsLockIt) {
    struct Case {
        JointLimits limits;
        float expected;
    };
    // The torque is positive and drives the wheel to the upper limit: -30..30 must stop it at 30,
    // and 0..0 must hold it at 0 instead of counting as no limit.
    for (const Case& c : {Case{{-30.0f, 30.0f}, 30.0f}, Case{{0.0f, 0.0f}, 0.0f}}) {
        const Rig rig = wheel_on_chassis();
        HingeJoint& hinge = *rig.hinge;
        hinge.set_limits(c.limits);
        hinge.set_use_limits(true);
        for (int i = 0; i < 100; ++i) {
            // A force-mode torque acts in the next step only, so it is given again each time to
            // keep pressing against the limit.
            rig.wheel_body().add_torque({0.0f, 0.0f, 0.5f});
            step();
        }
        EXPECT_NEAR(hinge.angle(), c.expected, 1.5f) << "limits " << c.limits.min << ".." << c.limits.max;
        rig.destroy(world());
        step();
    }
}

TEST_F(JointTest, ConfigurableJointFollowsAMovingTarget) {
    Object& base = world().create("bike");
    base.add_component<BoxCollider>().set_size({2.0f, 0.2f, 1.0f});
    base.add_component<RigidBody>().set_kinematic(true);
    Object& hips = world().create("hips");
    hips.transform().set_position({0.0f, 1.0f, 0.0f});
    hips.add_component<SphereCollider>().set_radius(0.2f);
    RigidBody& rigid = hips.add_component<RigidBody>();
    rigid.set_use_gravity(false);
    ConfigurableJoint& joint = hips.add_component<ConfigurableJoint>();
    joint.set_connected_body(base.get_component<RigidBody>());
    joint.set_linear_motion(Axis::x, JointMotion::limited);
    joint.set_linear_motion(Axis::y, JointMotion::limited);
    joint.set_linear_motion(Axis::z, JointMotion::locked);
    // The moving target stays within about 0.32 m of the centre, from its swings of 0.3 and 0.1,
    // so this limit stays out of the tracking and matters only for the last target.
    joint.set_linear_limit(0.5f);
    for (const Axis axis : {Axis::x, Axis::y, Axis::z}) joint.set_angular_motion(axis, JointMotion::locked);
    // Within the stiffness Bullet keeps stable at this step (about 156 N/m per kg), a little under critical damping.
    joint.set_drive(Axis::x, {.spring = 150.0f, .damper = 17.0f});
    joint.set_drive(Axis::y, {.spring = 150.0f, .damper = 17.0f});
    ASSERT_TRUE(joint.in_world());

    // The target leans forward and back every four seconds and bobs every two, as a
    // rider's hips do; the hips must trail it closely.
    float worst = 0.0f;
    for (int frame = 0; frame < 480; ++frame) {
        // The frames come at 60 a second while physics steps at 50, so some frames move the target
        // without a step. 480 frames are 8 s, two full leans and four bobs.
        const float t = static_cast<float>(frame) / 60.0f;
        const Vec3 target(0.3f * std::sin(2.0f * pi * 0.25f * t), 0.1f * std::sin(2.0f * pi * 0.5f * t), 0.0f);
        joint.set_target_position(target);
        engine.step_frame(1.0 / 60.0);
        // The first second is left out because the hips start at rest while the target is moving
        // from the first frame. The target is an offset from the starting pose, hence the (0, 1,
        // 0) added to it.
        if (frame > 60) worst = std::max(worst, glm::length(rigid.position() - (Vec3(0.0f, 1.0f, 0.0f) + target)));
    }
    EXPECT_LT(worst, 0.08f) << "the hips must follow the moving target within a few centimetres";
    EXPECT_NEAR(rigid.position().z, 0.0f, 1e-3f) << "the locked axis must hold";

    joint.set_target_position({0.9f, 0.0f, 0.0f});
    // Two seconds for the drive to carry the hips out to the limit and for the motion to die down.
    step(100);
    EXPECT_NEAR(rigid.position().x, 0.5f, 0.02f) << "the linear limit caps a target beyond it";
}

TEST_F(JointTest, RemovingTheJointReleasesTheBodyAtOnce) {
    Object& lamp = ball({0.0f, 3.0f, 0.0f}, "lamp");
    // No connected body is set, which ties the lamp to the world itself.
    HingeJoint& hinge = lamp.add_component<HingeJoint>();
    hinge.set_axis({0.0f, 0.0f, 1.0f});
    step(20);
    EXPECT_NEAR(lamp.transform().position().y, 3.0f, 1e-3f) << "a joint to the world holds against gravity";
    lamp.remove_component(hinge);
    // The same 0.4 s that the joint has just held for would now let the lamp fall about 0.8 m, to
    // near 2.2.
    step(20);
    EXPECT_LT(lamp.transform().position().y, 2.5f) << "without its joint the body must fall";
}

TEST_F(JointTest, JointWaitsForBothBodiesToBeInTheWorld) {
    Object& base = ball({0.0f, 0.0f, 0.0f}, "base");
    Object& arm = world().create("arm");
    arm.transform().set_position({1.0f, 0.0f, 0.0f});
    HingeJoint& hinge = arm.add_component<HingeJoint>();
    // The link is made before the arm has a body, so the order in which the parts are added must
    // not matter.
    hinge.set_connected_body(&body(base));
    EXPECT_FALSE(hinge.in_world()) << "no body of its own yet";
    arm.add_component<RigidBody>();
    EXPECT_TRUE(hinge.in_world());
    // Deactivating takes the body out of the world but keeps the link: the joint comes back below
    // without being connected again.
    base.set_active(false);
    EXPECT_FALSE(hinge.in_world()) << "the connected body left the world";
    base.set_active(true);
    EXPECT_TRUE(hinge.in_world());
    // Here the body itself goes while the joint lives on, so the joint must notice and not keep
    // using a body that no longer exists.
    base.remove_component(body(base));
    EXPECT_FALSE(hinge.in_world()) << "a connected body that is gone holds nothing";
}

}  // namespace
}  // namespace engine
