/*
 * Rides a level from its spawn point with a scripted rider and measures how the ride went. The
 * bike first settles with no rider at work, then each pass of the loop steers, steps one frame and
 * updates the times and maxima. The ride ends on the finish flag, the crash flag or the level's
 * frame budget, and only a finished ride goes on to coast so that its stopping distance can be
 * taken.
 */
#include "tests/content/levels/scripted_rider.h"

#include <algorithm>
#include <cmath>

#include "content/bikes/bike_builder.h"
#include "content/level_run/level_rider.h"
#include "content/levels/level_builder.h"
#include "engine/physics/physics.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/checkpoint.h"
#include "tests/support/game_app.h"

namespace content::testing {

namespace {

using game::Motorcycle_Controller;

// Time for a new bike to settle on its wheels before the throttle goes on, seconds.
constexpr double settle_seconds = 1.0;
// After the finish, time for the dragging wheels to bring the bike to rest, seconds.
constexpr double coast_seconds = 6.0;

}  // namespace

RideResult ride_level(harness::GameApp& app, const LevelDef& level) {
    app.add_scene("level", 50, [&level](engine::Engine& engine) {
        build_level_root(engine, level, LevelBuildSettings{bike_template(0)});
    });
    app.start_scene("level");
    engine::Object& bike = bike_template(0).instantiate(app.engine(), level.spawn_point());
    auto& controller = *bike.get_component<Motorcycle_Controller>();
    const engine::ObjectRef chassis_ref = controller.body->object();
    app.step_seconds(settle_seconds);

    RideResult result;
    LevelRider rider(app.input(), app.world(), rider_plan(level.index));
    double air = 0.0;
    // Rounding to the nearest frame keeps a quotient that falls just short of a whole number from
    // losing a frame.
    const auto frames = static_cast<int>(std::lround(level.time / harness::GameApp::frame_time));
    // The flags are checked before each frame, so the frame that sets one still counts in the
    // result.
    for (int frame = 0; frame < frames && !game::BodyTrigger::finish && !Motorcycle_Controller::crashed; ++frame) {
        // Read before the step: a frame counts as air time by the state it began in.
        const bool airborne = controller.inAir;
        rider.steer(controller);

        app.step_frames(1);
        result.seconds += harness::GameApp::frame_time;
        if (rider.leaning()) result.leaning += harness::GameApp::frame_time;
        air = airborne ? air + harness::GameApp::frame_time : 0.0;
        result.longest_air = std::max(result.longest_air, air);
        result.top_speed = std::max(result.top_speed, glm::length(controller.body->velocity()));
        result.farthest_x = std::max(result.farthest_x, chassis_ref->transform().position().x);
    }
    result.finished = game::BodyTrigger::finish;
    result.crashed = Motorcycle_Controller::crashed;
    // Taken before the coast, which moves the bike on.
    result.last_checkpoint = game::Checkpoint::lastPoint;

    rider.let_go();
    if (result.finished) {
        app.step_seconds(coast_seconds);
        result.stopped_past_finish = chassis_ref->transform().position().x - level.finish_x;
    }
    return result;
}

}  // namespace content::testing
