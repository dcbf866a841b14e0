// Riding the real bike headless: the test track and a short crash course.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/art_kit/track_pieces.h"
#include "content/bikes/bike_builder.h"
#include "content/runtime/game_scenes.h"
#include "content/scenes/test_track.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/bike/bike_parts.h"
#include "game/bike/motorcycle_controller.h"
#include "tests/support/game_app.h"

namespace game {
namespace {

// Holds one app and the bike ridden in it. `bike` starts out empty and controller(), chassis() and
// tilt() all go through it, so a test must set it before calling any of them.
struct Ride {
    harness::GameApp app;
    engine::ObjectRef bike;

    Motorcycle_Controller& controller() { return *bike->get_component<Motorcycle_Controller>(); }
    engine::Transform& chassis() { return controller().body->object().transform(); }
    /// Signed lean of the chassis about z, degrees in (−180, 180].
    float tilt() {
        // Turns an angle such as 350° into −10°, so that leaning forward reads as negative and
        // abs() gives the true size of the lean.
        const float z = chassis().euler_angles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

/// Flat ground and a wall `wall_x` metres ahead of a bike at the origin.
void build_wall_course(Ride& ride, float wall_x) {
    // `wall_x` is captured by value because the app keeps this builder and runs it when the scene
    // starts.
    ride.app.add_scene("wall course", 50, [wall_x](engine::Engine& engine) {
        content::TrackBuilder track(engine, content::night_track_looks());
        track.ground(-20.0f, 80.0f);
        track.wall(wall_x, 1.0f, 4.0f);
    });
    ride.app.start_scene("wall course");
    // The bike is created once the scene has started, so it joins the world that already holds the
    // ground and the wall.
    ride.bike = content::bike_template(0).instantiate(ride.app.engine(), engine::Vec3(0.0f));
}

// Rides the registered test track with the bike that the scene itself brings, where the other
// tests here put a template on a course of their own.
TEST(BikeRide, ThrottleAloneOnFlatGroundGoesFastAndStaysUpright) {
    Ride ride;
    content::register_game_scenes(ride.app.engine().scenes());
    ride.app.start_scene(content::test_track_scene_name);
    ride.app.step_seconds(1.0);  // the bike settles on its wheels
    // The tagged object is the chassis; its parent is the bike's root, which carries the
    // controller that Ride looks up.
    ride.bike = ride.app.world().find_with_tag("Body")->parent();
    ASSERT_TRUE(ride.bike);
    const float start_x = ride.chassis().position().x;
    float worst_tilt = 0.0f;
    ride.app.hold_key(engine::Key::up);
    for (int frame = 0; frame < 300; ++frame) {
        ride.app.step_frames(1);
        // Keeps the worst lean of the whole run in either direction, since a bike that reared up
        // and came down again would look fine at the end.
        worst_tilt = std::max(worst_tilt, std::abs(ride.tilt()));
    }
    const float travelled = ride.chassis().position().x - start_x;
    EXPECT_GE(travelled, 20.0f) << "five seconds of throttle must carry the bike at least 20 m";
    EXPECT_LT(worst_tilt, 30.0f) << "the chassis must not rear up or nose over under plain throttle";
    EXPECT_FALSE(Motorcycle_Controller::crashed);
}

// The ground reaches 1500 m, while thirty seconds at 40 m/s cover at most 1200 m, so the bike
// cannot run off the end and spoil the air count.
TEST(BikeRide, AtTopSpeedOnALongFlatTheWheelsStayOnTheGround) {
    Ride ride;
    ride.app.add_scene("long flat", 50, [](engine::Engine& engine) {
        content::TrackBuilder track(engine, content::night_track_looks());
        track.ground(-20.0f, 1500.0f);
    });
    ride.app.start_scene("long flat");
    ride.bike = content::bike_template(0).instantiate(ride.app.engine(), engine::Vec3(0.0f));
    ride.app.step_seconds(1.0);
    ride.app.hold_key(engine::Key::up);
    // Starts above a resting wheel's centre at 0.34, so the first frame already replaces it.
    float lowest_wheel = 1.0f;
    int frames_in_air = 0;
    float top_speed = 0.0f;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        ride.app.step_frames(1);
        lowest_wheel = std::min(lowest_wheel, ride.controller().rearWheel->object().transform().position().y);
        frames_in_air += ride.controller().inAir ? 1 : 0;
        top_speed = std::max(top_speed, glm::length(ride.controller().body->velocity()));
    }
    EXPECT_GT(top_speed, 38.0f) << "thirty seconds of throttle reach the top speed";
    EXPECT_GT(lowest_wheel, 0.33f) << "a 0.34 m wheel never sinks into the ground";
    EXPECT_EQ(frames_in_air, 0) << "the ground probe sees the ground all the way";
    EXPECT_FALSE(Motorcycle_Controller::crashed);
}

TEST(BikeRide, RidingIntoTheWallCrashesAndFreesTheRider) {
    Ride ride;
    build_wall_course(ride, 15.0f);
    ride.app.hold_key(engine::Key::up);
    // Ends at the crash or after ten seconds, and returns whether the crash came. `crashed` is
    // static, so the lambda needs no capture.
    const bool crashed = ride.app.step_until([] { return Motorcycle_Controller::crashed; }, 10.0);
    ASSERT_TRUE(crashed) << "the rider must hit the wall";
    Motorcycle_Controller& controller = ride.controller();
    // The joints are read through the controller's references, which must turn empty at the crash.
    EXPECT_FALSE(controller.hips) << "the hips joint goes at the crash";
    EXPECT_FALSE(controller.leftHand);
    EXPECT_FALSE(controller.rightFoot);
    EXPECT_FALSE(Motorcycle_Controller::isControllable);
    EXPECT_EQ(controller.body->constraints(), engine::RigidBodyConstraints::freeze_position_z)
        << "a crash frees the bike's turns but keeps it in the ride's plane";
    EXPECT_TRUE(Motorcycle_Controller::isCrashed);
}

/// A bike on a long flat, settled on its wheels.
void build_long_flat(Ride& ride) {
    ride.app.add_scene("long flat", 50, [](engine::Engine& engine) {
        content::TrackBuilder track(engine, content::night_track_looks());
        track.ground(-20.0f, 1500.0f);
    });
    ride.app.start_scene("long flat");
    ride.bike = content::bike_template(0).instantiate(ride.app.engine(), engine::Vec3(0.0f));
    // The drop onto the wheels has to be over before a test measures speed, lean or dirt.
    ride.app.step_seconds(1.0);
}

/// Holds the throttle key until the chassis moves at `speed`.
void speed_up_to(Ride& ride, float speed) {
    // The key is still down on return, so a test that wants to coast or brake has to release it
    // first. The function returns nothing because ASSERT_TRUE requires that.
    ride.app.hold_key(engine::Key::up);
    ASSERT_TRUE(ride.app.step_until([&] { return glm::length(ride.controller().body->velocity()) >= speed; }, 20.0));
}

// The throttle is still held from speed_up_to when the lean key joins it, so the lift comes from
// both together.
TEST(BikeRide, ThrottleAndLeanBackLiftTheFrontOnTheFlat) {
    Ride ride;
    build_long_flat(ride);
    speed_up_to(ride, 8.0f);
    ride.app.hold_key(engine::Key::left);
    float highest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        ride.app.step_frames(1);
        // Uses the signed lean, in which back is positive, so a nose dive cannot count as a
        // wheelie.
        highest = std::max(highest, ride.tilt());
    }
    EXPECT_GT(highest, 20.0f) << "a wheelie within a second and a half";
    EXPECT_FALSE(Motorcycle_Controller::crashed) << "not a flip";
}

TEST(BikeRide, TheBrakeStopsTheBikeFromThirtyMetresASecondInAFewLengths) {
    Ride ride;
    build_long_flat(ride);
    speed_up_to(ride, 30.0f);
    // The throttle goes before the brake comes on, so the distance is that of the brake alone.
    // Stopping from 30 m/s within 12 m means an average of at least about 37 m/s².
    ride.app.release_key(engine::Key::up);
    ride.app.hold_key(engine::Key::down);
    const float from = ride.chassis().position().x;
    // Waits for 0.3 m/s and not for zero, which a simulated body may only creep towards.
    ASSERT_TRUE(ride.app.step_until([&] { return glm::length(ride.controller().body->velocity()) < 0.3f; }, 5.0));
    EXPECT_LT(ride.chassis().position().x - from, 12.0f) << "about five bike lengths at most";
    EXPECT_LT(std::abs(ride.tilt()), 20.0f) << "the bike stays on its wheels";
    EXPECT_FALSE(Motorcycle_Controller::crashed);
}

struct DirtCase {
    const char* name;
    bool key;  // the throttle key, else the on-screen button
};

void PrintTo(const DirtCase& c, std::ostream* out) { *out << c.name; }

class DirtSpray : public ::testing::TestWithParam<DirtCase> {};

// Goes through standing, driving and letting go, with either throttle; the spray must follow the
// drive and not where the input comes from.
TEST_P(DirtSpray, FliesWhileTheThrottleDrivesTheRearWheelOnTheGround) {
    Ride ride;
    build_long_flat(ride);
    engine::ParticleSystem& dirt = *ride.controller().dirt;
    EXPECT_FALSE(dirt.is_playing()) << "standing still";
    if (GetParam().key) {
        ride.app.hold_key(engine::Key::up);
    } else {
        Motorcycle_Controller::isForward = true;
    }
    ride.app.step_seconds(0.5);
    EXPECT_TRUE(dirt.is_playing());
    // Both throttles are let go whatever the case, so neither can keep the wheel driven.
    ride.app.release_key(engine::Key::up);
    Motorcycle_Controller::isForward = false;
    ride.app.step_frames(2);
    EXPECT_FALSE(dirt.is_playing()) << "off with the throttle";
}

INSTANTIATE_TEST_SUITE_P(Throttles, DirtSpray, ::testing::Values(DirtCase{"key", true}, DirtCase{"button", false}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(BikeRide, TheWreckAndTheRiderStayInTheRidesPlane) {
    Ride ride;
    build_wall_course(ride, 25.0f);
    ride.app.hold_key(engine::Key::up);
    ASSERT_TRUE(ride.app.step_until([] { return Motorcycle_Controller::crashed; }, 10.0));
    // Depths are taken at the crash and compared part by part. Each body is held to its own z and
    // not to 0, because parts may sit beside the middle of the bike.
    std::vector<engine::RigidBody*> parts;
    std::vector<float> depths;
    // Walks from the root of the whole tree, so the list does not depend on where in it `bike`
    // points.
    game::for_each_body(ride.bike.get()->root(), [&](engine::RigidBody& part) {
        parts.push_back(&part);
        depths.push_back(part.position().z);
    });
    ride.app.step_seconds(3.0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_NEAR(parts[i]->position().z, depths[i], 1e-3f) << parts[i]->object().name() << " left the plane";
    }
}

enum class LeanInput { key, gamepad_stick, button };

struct AirTurnCase {
    const char* name;
    LeanInput input;
    bool back;
};

void PrintTo(const AirTurnCase& c, std::ostream* out) { *out << c.name; }

// `turned` is signed degrees, positive for leaning back, and may end a little beyond 360 because
// it grows by whole frames.
struct FullTurn {
    double seconds = 0.0;
    float turned = 0.0f;
};

/// One lean input held on bike `bike_index`, high in the air from still, until it has turned a full circle.
FullTurn full_turn(int bike_index, const AirTurnCase& c) {
    Ride ride;
    ride.app.add_scene("high above", 50, [](engine::Engine& engine) {
        content::TrackBuilder track(engine, content::night_track_looks());
        track.ground(-20.0f, 20.0f);
    });
    ride.app.start_scene("high above");
    // At 9.81 m/s² the three-second limit means a fall of about 44 m, so from 300 m the bike meets
    // nothing while it turns.
    ride.bike = content::bike_template(bike_index).instantiate(ride.app.engine(), engine::Vec3(0.0f, 300.0f, 0.0f));
    ride.app.step_frames(1);
    switch (c.input) {
        case LeanInput::key: ride.app.hold_key(c.back ? engine::Key::left : engine::Key::right); break;
        case LeanInput::gamepad_stick:
            // The pad is announced before its axis moves, so the stick's value belongs to a
            // connected pad. Left on the stick, −1, is the same lean as the left key.
            ride.app.input().queue(engine::GamepadConnection{true});
            ride.app.input().queue(engine::GamepadAxisInput{engine::GamepadAxis::left_x, c.back ? -1.0f : 1.0f});
            break;
        // The conditional picks one of the two static flags itself, not a copy, so the assignment
        // sets that button.
        case LeanInput::button: (c.back ? Motorcycle_Controller::isWheelUp : Motorcycle_Controller::isWheelDown) = true; break;
    }
    FullTurn turn;
    float last = ride.tilt();
    // The time limit ends the loop for a bike that hardly turns. It then returns about 3 s, which
    // fails the 1.4 s check instead of hanging the test.
    while (std::abs(turn.turned) < 360.0f && turn.seconds < 3.0) {
        ride.app.step_frames(1);
        turn.seconds += harness::GameApp::frame_time;
        const float now = ride.tilt();
        // Adds the short way round between two frames: from 179° to −179° the plain difference is
        // −358, and the remainder makes it +2. This holds while a frame turns the bike by less
        // than 180°; a circle a second is about 6° a frame.
        turn.turned += std::remainder(now - last, 360.0f);
        last = now;
    }
    return turn;
}

class AirTurn : public ::testing::TestWithParam<AirTurnCase> {};

TEST_P(AirTurn, EveryLeanInputTurnsTheBikeAFullCircleInAboutASecond) {
    const AirTurnCase& c = GetParam();
    const FullTurn turn = full_turn(0, c);
    EXPECT_GT(turn.seconds, 0.7) << "a turn so quick over-rotates every jump";
    EXPECT_LT(turn.seconds, 1.4) << "a full turn in the air should take about a second";
    // Both sides are booleans, so this demands a positive turn for back and a negative one for
    // forward.
    EXPECT_EQ(turn.turned > 0.0f, c.back) << "leaning back turns the nose up";
}

// The garage's second bike is sold as the one that flips: on every input it must beat the first by a
// margin a player feels, a tenth of the time at least.
TEST_P(AirTurn, TheSecondBikeTurnsOverQuickerThanTheFirst) {
    const AirTurnCase& c = GetParam();
    const double first = full_turn(0, c).seconds;
    const double second = full_turn(1, c).seconds;
    // If the first bike needs 1.0 s, the second must stay below 0.9 s. Two bikes that both ran
    // into the time limit would fail as well, 3 not being less than 2.7.
    EXPECT_LT(second, first * 0.9) << "bike 1 took " << second << " s against bike 0's " << first << " s";
}

INSTANTIATE_TEST_SUITE_P(Inputs, AirTurn,
                         ::testing::Values(AirTurnCase{"back_key", LeanInput::key, true},
                                           AirTurnCase{"forward_key", LeanInput::key, false},
                                           AirTurnCase{"back_stick", LeanInput::gamepad_stick, true},
                                           AirTurnCase{"forward_stick", LeanInput::gamepad_stick, false},
                                           AirTurnCase{"back_button", LeanInput::button, true},
                                           AirTurnCase{"forward_button", LeanInput::button, false}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// Plays one script twice, each time in a new Ride, and compares the chassis position in every
// frame. The keys change at fixed frame numbers and not at times or speeds, so both runs get the
// same input.
TEST(BikeRide, IdenticalInputsGiveIdenticalRuns) {
    std::vector<engine::Vec3> first_run;
    for (int run = 0; run < 2; ++run) {
        Ride ride;
        build_wall_course(ride, 40.0f);
        for (int frame = 0; frame < 400; ++frame) {
            if (frame == 30) ride.app.hold_key(engine::Key::up);
            if (frame == 120) ride.app.hold_key(engine::Key::left);
            if (frame == 160) ride.app.release_key(engine::Key::left);
            ride.app.step_frames(1);
            const engine::Vec3 at = ride.chassis().position();
            if (run == 0) {
                first_run.push_back(at);
            } else {
                // Exact equality is intended: a tolerance would hide a small difference that grows
                // later. Stopping at the first mismatch names the frame where the runs part.
                ASSERT_EQ(at, first_run[static_cast<std::size_t>(frame)]) << "runs parted at frame " << frame;
            }
        }
    }
}

}  // namespace
}  // namespace game
