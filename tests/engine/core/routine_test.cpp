/*
 * Checks when coroutines hosted by the engine resume and what ends them. Starting a routine on an
 * active object runs its body up to the first wait at once; after that it moves on only as frames
 * are stepped. The host notes the frame count at each stage, so the expected lists give the exact
 * frame on which a wait ended. Handles, the host's activity and the host's destruction are then
 * used to cut routines short.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

constexpr double frame = 1.0 / 60.0;

/// Hosts routines and notes the frame at which each step of one ran.
class Host : public Behaviour {
public:
    std::vector<std::string> steps;

    // The waits are taken by value, so the coroutine keeps its own copies while suspended. The
    // second wait is measured from the frame on which the first ended. The body writes to this
    // object's list, so the object must live as long as the routine runs.
    Routine two_waits(Wait first, Wait second) {
        steps.push_back(note("begin"));
        co_await first;
        steps.push_back(note("after first"));
        co_await second;
        steps.push_back(note("after second"));
    }

private:
    std::string note(const char* what) const {
        return std::string(what) + "@" + std::to_string(engine().clock().frame_count());
    }
};

class Routines : public ::testing::Test {
protected:
    Engine engine;
    Object& object = engine.world().create("host");
    Host& host = object.add_component<Host>();

    // Sixty frames of the default length make one second, and a wait of 0.1 s takes six.
    void frames(int count, double seconds = frame) {
        for (int i = 0; i < count; ++i) engine.step_frame(seconds);
    }
};

struct WaitCase {
    const char* name;
    Wait first;
    Wait second;
    double time_scale;
    std::vector<std::string> expected;  // steps after 200 frames of 1/60 s
};

class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, EndOnTheFirstFrameAtOrAfterTheirDuration) {
    const WaitCase& c = GetParam();
    engine.clock().set_time_scale(c.time_scale);
    // One frame is stepped first so that routines begin at frame 1 and not 0.
    frames(1);
    host.start_routine(host.two_waits(c.first, c.second));
    // Takes the count to 201, past the latest step expected, which is frame 181 at half speed.
    frames(200);
    EXPECT_EQ(host.steps, c.expected);
}

// At half speed a frame adds 1/120 s of scaled time, so 1 s takes 120 frames (1 to 121) and 0.5 s
// takes 60 more (181). Real waits ignore the scale, and so end on the same frames at scale 0 as
// scaled waits do at scale 1. A wait of zero still gives up the current frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWaits,
    ::testing::Values(
        // Started at frame 1: one second of 1/60 s frames ends at frame 61.
        WaitCase{"scaled", wait_seconds(1.0), wait_seconds(0.5), 1.0,
                 {"begin@1", "after first@61", "after second@91"}},
        WaitCase{"half_speed", wait_seconds(1.0), wait_seconds(0.5), 0.5,
                 {"begin@1", "after first@121", "after second@181"}},
        WaitCase{"frozen_scaled", wait_seconds(1.0), wait_seconds(0.5), 0.0, {"begin@1"}},
        WaitCase{"frozen_real", wait_real_seconds(1.0), wait_real_seconds(0.5), 0.0,
                 {"begin@1", "after first@61", "after second@91"}},
        WaitCase{"next_frame", next_frame(), next_frame(), 1.0, {"begin@1", "after first@2", "after second@3"}},
        WaitCase{"zero_wait_takes_a_frame", wait_seconds(0.0), wait_real_seconds(0.0), 1.0,
                 {"begin@1", "after first@2", "after second@3"}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(Routines, ScaledWaitHoldsWhileTimeIsStoppedAndResumesAfter) {
    host.start_routine(host.two_waits(wait_seconds(1.0), wait_real_seconds(1.0)));
    frames(30);  // half the wait
    engine.clock().set_time_scale(0.0);
    frames(600);
    EXPECT_THAT(host.steps, ElementsAre("begin@0")) << "a scaled wait must not end while the time scale is 0";
    engine.clock().set_time_scale(1.0);
    frames(30);
    // Thirty frames before the stop and thirty after make the full second, with 600 stopped frames
    // between: 30 + 600 + 30 = 660. The second wait has only just begun, so there is no third
    // step.
    EXPECT_THAT(host.steps, ElementsAre("begin@0", "after first@660"));
}

TEST_F(Routines, StopByHandleEndsOnlyThatRoutine) {
    // Both hosts sit on the same object, so stopping must go by the routine and not by the object.
    Host& other = object.add_component<Host>();
    RoutineHandle stopped = host.start_routine(host.two_waits(wait_seconds(0.1), wait_seconds(0.1)));
    RoutineHandle kept = other.start_routine(other.two_waits(wait_seconds(0.1), wait_seconds(0.1)));
    EXPECT_TRUE(engine.routines().running(stopped));
    host.stop_routine(stopped);
    EXPECT_FALSE(engine.routines().running(stopped));
    frames(30);
    EXPECT_THAT(host.steps, ElementsAre("begin@0"));
    EXPECT_THAT(other.steps, ElementsAre("begin@0", "after first@6", "after second@12"));
    EXPECT_FALSE(engine.routines().running(kept)) << "a routine that ran to its end is no longer running";
}

TEST_F(Routines, HostDestroyedOrDeactivatedEndsItsRoutines) {
    Object& second = engine.world().create("second");
    Host& second_host = second.add_component<Host>();
    host.start_routine(host.two_waits(wait_seconds(0.1), wait_seconds(0.1)));
    second_host.start_routine(second_host.two_waits(wait_seconds(0.1), wait_seconds(0.1)));

    engine.world().destroy(object);
    second.set_active(false);
    // The queued destruction takes effect in these frames. The first host is gone afterwards, so
    // only the second host's list is read below.
    frames(2);
    second.set_active(true);
    frames(30);
    EXPECT_THAT(second_host.steps, ElementsAre("begin@0")) << "deactivation ends routines; reactivation does not revive them";
    EXPECT_EQ(engine.routines().running_count(), 0u);
}

TEST_F(Routines, RoutineHostedOnAnotherObjectEndsWithThatObject) {
    // A routine of one behaviour may live on another object (the level's outcome routine on the bike).
    Object& bike = engine.world().create("bike");
    // The body belongs to the host but its lifetime is tied to the bike. The first wait would end
    // after 30 frames; the bike goes after 10, and the host lives on so its list can be read.
    engine.routines().start(bike, host.two_waits(wait_seconds(0.5), wait_seconds(0.5)));
    frames(10);
    engine.world().destroy(bike);
    frames(60);
    EXPECT_THAT(host.steps, ElementsAre("begin@0"));
}

TEST_F(Routines, StartingOnAnInactiveObjectRunsNothing) {
    object.set_active(false);
    // On an active object "begin" would be noted during this call. The empty list shows that
    // creating the coroutine does not run its body.
    host.start_routine(host.two_waits(next_frame(), next_frame()));
    EXPECT_TRUE(host.steps.empty());
}

}  // namespace
}  // namespace engine
