// The bike controller's rules, on a bare rig: one free-floating body without
// gravity, so every change of its spin comes from the controller's torques.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/physics/physics.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "tests/support/game_app.h"

namespace game {
namespace {

// One physics step per frame, so each frame's torques act on exactly one step.
constexpr double frame = engine::Clock::fixed_step;

// Members are built in the order they are declared: add_body, called from the initialiser of
// `body`, already needs `app` and `root`. Keep `body` below both.
class BareRig : public ::testing::Test {
protected:
    harness::GameApp app;
    engine::Object& root = app.world().create("bike");
    Motorcycle_Controller& controller = root.add_component<Motorcycle_Controller>();
    engine::RigidBody& body = add_body("Chassis", engine::Vec3(0, 5, 0), 40.0f);

    void SetUp() override {
        // Gravity goes, and the body is tagged and handed to the controller, before the first
        // frame runs, so the controller starts on a finished rig.
        app.engine().module<engine::PhysicsWorld>()->set_gravity(engine::Vec3(0.0f));
        body.object().set_tag("Body");
        controller.body = &body;
        app.step_frames(1, frame);  // the controller starts
    }

    // Drag is zero and the spin limit far out of reach, so neither eats into the spin that a test
    // compares with torque × time / inertia. The part becomes a child of the root at a world
    // height near the chassis.
    engine::RigidBody& add_body(const char* name, const engine::Vec3& at, float mass) {
        engine::Object& part = app.world().create(name, &root);
        part.transform().set_position(at);
        part.add_component<engine::BoxCollider>().set_size(engine::Vec3(1.0f, 0.4f, 0.4f));
        engine::RigidBody& rigid = part.add_component<engine::RigidBody>();
        rigid.set_mass(mass);
        rigid.set_angular_drag(0.0f);
        rigid.set_max_angular_velocity(1000.0f);
        return rigid;
    }

    /// Spin about z once one frame's torques have acted: a frame's torques wait
    /// for the physics step at the start of the next frame.
    float spin_after_one_frame() {
        // The first frame issues the torques and the second one's step applies them. What the
        // second frame issues is still waiting when the spin is read, so exactly one frame's worth
        // is measured.
        app.step_frames(2, frame);
        return body.angular_velocity().z;
    }
};

// The factors add up: back is 200·20 − 100·10 = 3000, forward is −5000, and both together give
// 3000 − 5000 = −2000. With neither button the balancing torques cancel to 0.
struct LeanCase {
    const char* name;
    bool lean_back;
    bool lean_forward;
    float net_factor;  // on a × dt, newton-metres: +200·20 − 100·10 and so on
};

class LeanButtons : public BareRig, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(LeanButtons, AddTheirTorquesToTheBalancingOnes) {
    const LeanCase& c = GetParam();
    // The buttons are static members, set on the class and not on this rig's controller. Both are
    // written in each case, so a case never depends on what the flags held before.
    Motorcycle_Controller::isWheelUp = c.lean_back;
    Motorcycle_Controller::isWheelDown = c.lean_forward;
    // The frame's torque is held over the next step: Δω = net × dt × step / I.
    const float inertia = body.inertia_tensor().z;
    // For "back" this is 3000 × 0.02 × 0.02 = 1.2, divided by the inertia about z. One 0.02 is the
    // frame time inside the torque, the other the length of the step that applies it.
    const float expected = c.net_factor * static_cast<float>(frame) * static_cast<float>(frame) / inertia;
    // The absolute 1e-6 is there for "none_cancel", where the expected spin is 0 and a relative
    // tolerance alone would shrink to nothing.
    EXPECT_NEAR(spin_after_one_frame(), expected, std::abs(expected) * 1e-3f + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeanButtons,
                         ::testing::Values(LeanCase{"none_cancel", false, false, 0.0f},
                                           LeanCase{"back", true, false, 3000.0f},
                                           LeanCase{"forward", false, true, -5000.0f},
                                           LeanCase{"both", true, true, -2000.0f}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

class LeanButtonFrames : public ::testing::TestWithParam<double> {};

TEST_P(LeanButtonFrames, TurnTheBikeAlikeWhateverTheFrameTime) {
    // The buttons act every frame with the frame's time: over a second they give the same
    // angular impulse at any frame rate, one physics step of 0.02 s or several per frame.
    auto spin_after_a_second = [](double frame_seconds) {
        // Every call builds its own app and rig, because the test needs two separate runs and the
        // fixture holds just one. Masses, size and limits match BareRig's, so the same 3000
        // applies here.
        harness::GameApp app;
        app.engine().module<engine::PhysicsWorld>()->set_gravity(engine::Vec3(0.0f));
        engine::Object& root = app.world().create("bike");
        Motorcycle_Controller& controller = root.add_component<Motorcycle_Controller>();
        engine::Object& part = app.world().create("Chassis", &root);
        part.set_tag("Body");
        part.add_component<engine::BoxCollider>().set_size(engine::Vec3(1.0f, 0.4f, 0.4f));
        engine::RigidBody& body = part.add_component<engine::RigidBody>();
        body.set_mass(40.0f);
        body.set_angular_drag(0.0f);
        body.set_max_angular_velocity(1000.0f);
        controller.body = &body;
        Motorcycle_Controller::isWheelUp = true;
        // Summed over one second, 3000 × dt × 0.02 comes to 60 N·m·s however the second is cut
        // into frames.
        app.step_seconds(1.0, frame_seconds);
        return body.angular_velocity().z;
    };
    const float reference = spin_after_a_second(frame);
    // Without this floor, a button that did nothing would pass: zero spin equals zero spin at
    // every frame rate.
    ASSERT_GT(reference, 0.1f);
    // The last frame's torques are still waiting when the run ends. At 30 fps that is one
    // thirtieth of the impulse, about 3.3 %, against one fiftieth in the reference, so 5 % leaves
    // room for it.
    EXPECT_NEAR(spin_after_a_second(GetParam()), reference, reference * 0.05f);
}

// None of these frame times is a multiple of the 0.02 s step: at 30 fps a frame holds one or two
// steps, at 144 fps most frames hold none.
INSTANTIATE_TEST_SUITE_P(FrameTimes, LeanButtonFrames, ::testing::Values(1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0),
                         [](const auto& test_case) { return std::to_string(std::lround(1.0 / test_case.param)) + "_fps"; });

struct KeyLeanCase {
    const char* name;
    engine::Key key;
    bool on_ground;
    float factor;  // signed lean torque per a × dt: 100 × the air or ground factor
};

// GoogleTest calls this to print the parameter; without it the struct would be shown as raw bytes.
void PrintTo(const KeyLeanCase& c, std::ostream* out) { *out << c.name; }

class KeyLean : public BareRig, public ::testing::WithParamInterface<KeyLeanCase> {};

// Measures the lean torque as the change of spin across a single step, after the ground probe has
// settled which factor applies.
TEST_P(KeyLean, UsesTheAirFactorInTheAirAndTheGroundFactorOnTheGround) {
    const KeyLeanCase& c = GetParam();
    // Two clearly different factors, so that using the wrong one shows: 100 × 10 = 1000 in the air
    // against 100 × 30 = 3000 on the ground.
    controller.inAirRotationSpeed = 10.0f;
    controller.groundedWeightFactor = 30.0f;
    engine::RigidBody& rear = add_body("RearWheel", engine::Vec3(-1.5f, 4.6f, 0.0f), 10.0f);
    // A kinematic wheel keeps its height above the ground box, so the probe's answer stays the
    // same through the measurement.
    rear.set_kinematic(true);
    controller.rearWheel = &rear;
    if (c.on_ground) {
        engine::Object& ground = app.world().create("Ground");
        ground.set_tag("Ground");
        ground.transform().set_position(engine::Vec3(-1.5f, 3.8f, 0.0f));  // top 0.3 below the wheel
        ground.add_component<engine::BoxCollider>().set_size(engine::Vec3(1.0f, 1.0f, 1.0f));
    }
    app.step_frames(2, frame);  // the probe sees what is under the wheel
    // Stops here if the probe disagrees, since the expected torque would then be for the other
    // factor.
    ASSERT_EQ(controller.inAir, !c.on_ground);
    body.set_angular_velocity(engine::Vec3(0.0f));
    app.hold_key(c.key);
    app.step_frames(1, frame);  // polled this frame, applied in the next step
    // Read after the frame that polls the key but before the step that uses it, so the difference
    // below holds one step's lean. In the air that is 1000 × 0.02 × 0.02 = 0.4 over the inertia.
    const float before = body.angular_velocity().z;
    app.step_frames(1, frame);
    const float expected = c.factor * static_cast<float>(frame) * static_cast<float>(frame) / body.inertia_tensor().z;
    EXPECT_NEAR(body.angular_velocity().z - before, expected, std::abs(expected) * 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyLean,
                         ::testing::Values(KeyLeanCase{"back_in_the_air", engine::Key::left, false, 1000.0f},
                                           KeyLeanCase{"forward_in_the_air", engine::Key::right, false, -1000.0f},
                                           KeyLeanCase{"back_on_the_ground", engine::Key::left, true, 3000.0f},
                                           KeyLeanCase{"forward_on_the_ground", engine::Key::right, true, -3000.0f}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// Runs the same lift twice, fed first by the tilt sensor and then by the key. The lean button
// stays on throughout, and a forward speed of 10 m/s is needed because the force grows with its
// square.
TEST_F(BareRig, TheWheelieForceLiftsAlongTheBikesUpWithTiltOrTheLeanKey) {
    engine::RigidBody& front = add_body("FrontWheel", engine::Vec3(1.5f, 4.6f, 0.0f), 10.0f);
    front.set_kinematic(true);
    controller.frontWheel = &front;
    body.set_velocity(engine::Vec3(10.0f, 0.0f, 0.0f));
    Motorcycle_Controller::isWheelUp = true;
    app.input().queue(engine::TiltInput{engine::Vec3(0.5f, 0.0f, 0.0f)});
    // Each step adds 7.5 / 40 × 0.02 = 0.00375 m/s, so the 0.01 threshold is passed at the third
    // step.
    app.step_frames(5, frame);
    // Force 0.5 × strength × |v|² / 100 upwards: 0.5 × 15 × 100 / 100 = 7.5 N on 40 kg for the steps taken.
    EXPECT_GT(body.velocity().y, 0.01f) << "the device's tilt feeds the wheelie force";

    // The zero tilt gets a frame to take effect, and only then is the velocity reset. That wipes
    // the lift from the first half, so whatever rises next comes from the key.
    app.input().queue(engine::TiltInput{engine::Vec3(0.0f)});
    app.step_frames(1, frame);
    body.set_velocity(engine::Vec3(10.0f, 0.0f, 0.0f));
    app.hold_key(engine::Key::left);
    app.step_frames(5, frame);
    EXPECT_GT(body.velocity().y, 0.01f) << "on a desktop without tilt the lean key stands in for it";
}

// Both throttles run for 60 frames from the same idle note, with a release between them, so the
// two pitches can be compared directly.
TEST_F(BareRig, TheEngineNoteFollowsTheThrottleFromTheKeysAsFromTheButton) {
    engine::RigidBody& rear = add_body("RearWheel", engine::Vec3(-1.5f, 4.6f, 0.0f), 10.0f);
    controller.rearWheel = &rear;
    app.step_frames(30, frame);
    ASSERT_NEAR(controller.pitch, 0.5f, 1e-6f) << "idle";
    app.hold_key(engine::Key::up);
    app.step_frames(60, frame);
    const float keyed = controller.pitch;
    app.release_key(engine::Key::up);
    // Lets the note fall all the way back. Otherwise the button's run would start from a raised
    // pitch and match too easily.
    app.step_frames(60, frame);
    ASSERT_NEAR(controller.pitch, 0.5f, 1e-6f) << "back to idle";
    Motorcycle_Controller::isForward = true;
    app.step_frames(60, frame);
    EXPECT_GT(keyed, 1.0f) << "the held key raises the note";
    EXPECT_NEAR(keyed, controller.pitch, 0.05f) << "one throttle, whatever holds it";
}

// The counterpart of the tilt test: same speed, same lean button, but neither tilt nor key. Any
// rise here would mean the button alone feeds the force.
TEST_F(BareRig, NoWheelieForceFromTheLeanButtonWithoutTilt) {
    // A wheelie force would push the floating body along its up vector.
    engine::RigidBody& front = add_body("FrontWheel", engine::Vec3(1.5f, 4.6f, 0.0f), 10.0f);
    controller.frontWheel = &front;
    body.set_velocity(engine::Vec3(10.0f, 0.0f, 0.0f));
    Motorcycle_Controller::isWheelUp = true;
    app.step_frames(5, frame);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-5f)
        << "a desktop has no tilt and no lean key is held to stand in for it, so the wheelie term is zero";
}

// Samples the pitch after every frame through idle, six seconds of throttle and four of release,
// so that an overshoot lasting one frame is caught too.
TEST_F(BareRig, PitchStaysWithinItsBoundsWhateverTheInput) {
    engine::RigidBody& rear = add_body("RearWheel", engine::Vec3(-1.5f, 4.6f, 0.0f), 10.0f);
    controller.rearWheel = &rear;
    // Both start beyond the opposite end of the range, so the first sample replaces them.
    float lowest = 10.0f, highest = -10.0f;
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            app.step_frames(1, frame);
            lowest = std::min(lowest, controller.pitch);
            highest = std::max(highest, controller.pitch);
        }
    };
    watch(20);
    Motorcycle_Controller::isForward = true;
    watch(300);
    Motorcycle_Controller::isForward = false;
    watch(200);
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 2.2f);
    EXPECT_GT(highest, 1.0f) << "the throttle must raise the engine note";
}

// Checks the two brakes in turn: the static button first, then the polled key, each against a
// throttle held at the same time.
TEST_F(BareRig, BrakeFreezesTheRearWheelInBothStepsAndWinsOverTheThrottle) {
    engine::RigidBody& rear = add_body("RearWheel", engine::Vec3(-1.5f, 4.6f, 0.0f), 10.0f);
    controller.rearWheel = &rear;
    Motorcycle_Controller::isForward = true;
    Motorcycle_Controller::isBrake = true;
    app.step_frames(10, frame);
    EXPECT_TRUE(rear.freeze_rotation()) << "the brake button keeps the wheel locked";
    EXPECT_NEAR(rear.angular_velocity().z, 0.0f, 1e-6f) << "the throttle torque has no effect on a locked wheel";

    // Clearing both buttons leaves the keys as the sole input, so the lock seen next can come only
    // from the polled brake.
    Motorcycle_Controller::isForward = false;
    Motorcycle_Controller::isBrake = false;
    app.hold_key(engine::Key::up);
    app.hold_key(engine::Key::down);  // the polled throttle and brake together
    app.step_frames(10, frame);
    EXPECT_NEAR(rear.angular_velocity().z, 0.0f, 1e-6f) << "the polled brake locks the wheel in every physics step";
    app.release_key(engine::Key::down);
    app.step_frames(3, frame);
    EXPECT_FALSE(rear.freeze_rotation()) << "released only when neither brake is held";
    // Negative z is the direction in which a wheel rolls towards +x.
    EXPECT_LT(rear.angular_velocity().z, -1.0f) << "the polled throttle spins the wheel once the brake is off";
}

// The probe has three outcomes, not two. Over a "Spike" surface both onGround and inAir are false,
// so neither flag can stand for the opposite of the other.
TEST_F(BareRig, GroundProbeTellsGroundFromOtherSurfaces) {
    engine::RigidBody& rear = add_body("RearWheel", engine::Vec3(0.0f, 5.0f, 0.0f), 10.0f);
    controller.rearWheel = &rear;
    // Wheel and chassis are kinematic so that contact with the surface cannot move them and change
    // the 0.3 gap.
    rear.set_kinematic(true);
    body.set_kinematic(true);
    struct Case {
        const char* tag;
        bool on_ground;
        bool in_air;
    };
    for (const Case& c : {Case{"Ground", true, false}, Case{"Spike", false, false}}) {
        engine::Object& surface = app.world().create(c.tag);
        surface.set_tag(c.tag);
        surface.transform().set_position(engine::Vec3(0.0f, 4.2f, 0.0f));  // its top 0.3 below the wheel's centre
        surface.add_component<engine::BoxCollider>().set_size(engine::Vec3(4.0f, 1.0f, 2.0f));
        app.step_frames(2, frame);
        EXPECT_EQ(controller.onGround, c.on_ground) << c.tag;
        EXPECT_EQ(controller.inAir, c.in_air) << c.tag;
        // The old surface must be gone before the next is tested, or the probe could still meet
        // it. After the last case this leaves empty space below the wheel for the final checks.
        app.world().destroy(surface);
        app.step_frames(2, frame);
    }
    EXPECT_TRUE(controller.inAir) << "nothing within 0.4 below the wheel is air";
    EXPECT_FALSE(controller.onGround);
}

// Measures each jump from the position just before it, as the jumps pile up on the same root.
TEST_F(BareRig, JumpMovesTheRootOneOrTwoForwardAndOneUp) {
    std::set<float> seen;
    for (int i = 0; i < 40; ++i) {
        const engine::Vec3 before = root.transform().position();
        controller.Jump();
        const engine::Vec3 moved = root.transform().position() - before;
        EXPECT_NEAR(moved.y, 1.0f, 1e-5f);
        // Exact comparison works because whole numbers this small have no rounding error in a
        // float.
        EXPECT_TRUE(moved.x == 1.0f || moved.x == 2.0f) << "moved " << moved.x << " on x";
        seen.insert(moved.x);
    }
    // The set keeps distinct distances only, so a size of 2 means that both 1 and 2 occurred in
    // the 40 jumps.
    EXPECT_EQ(seen.size(), 2u) << "both distances turn up";
}

}  // namespace
}  // namespace game
