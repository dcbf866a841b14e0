// Ground laid as many pieces rides like one: the seams between boxes must not throw the bike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/art_kit/track_pieces.h"
#include "content/bikes/bike_builder.h"
#include "engine/physics/physics.h"
#include "game/bike/motorcycle_controller.h"
#include "tests/support/game_app.h"

namespace game {
namespace {

constexpr float course_start = -20.0f;
constexpr float course_end = 1500.0f;

class GroundSeams : public ::testing::TestWithParam<int> {};

// Top speed is about 40 m/s; a box corner met at that speed once kicked the rear wheel up hard
// enough to flip the bike, once a run on ground of 300 or 1,000 pieces.
TEST_P(GroundSeams, FullThrottleToTopSpeedStaysOnTheWheels) {
    const int pieces = GetParam();
    harness::GameApp app;
    app.add_scene("pieced flat", 50, [pieces](engine::Engine& engine) {
        content::TrackBuilder track(engine, content::night_track_looks());
        const float length = (course_end - course_start) / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i) {
            track.ground(course_start + length * static_cast<float>(i), course_start + length * static_cast<float>(i + 1));
        }
    });
    app.start_scene("pieced flat");
    engine::ObjectRef bike = content::bike_template(0).instantiate(app.engine(), engine::Vec3(0.0f));
    app.step_seconds(1.0);
    Motorcycle_Controller& controller = *bike->get_component<Motorcycle_Controller>();
    app.hold_key(engine::Key::up);
    float top_speed = 0.0f, highest_wheel = 0.0f;
    int frames_in_air = 0;
    for (int frame = 0; frame < 30 * 60 && !Motorcycle_Controller::crashed; ++frame) {
        app.step_frames(1);
        top_speed = std::max(top_speed, glm::length(controller.body->velocity()));
        highest_wheel = std::max({highest_wheel, controller.rearWheel->object().transform().position().y,
                                  controller.frontWheel->object().transform().position().y});
        frames_in_air += controller.inAir ? 1 : 0;
    }
    EXPECT_FALSE(Motorcycle_Controller::crashed) << "thrown at " << top_speed << " m/s";
    EXPECT_GT(top_speed, 38.0f) << "thirty seconds of throttle reach the top speed";
    EXPECT_LT(highest_wheel, 0.37f) << "a 0.34 m wheel is not kicked off the ground";
    EXPECT_EQ(frames_in_air, 0) << "the ground probe sees the ground all the way";
}

INSTANTIATE_TEST_SUITE_P(PieceCounts, GroundSeams, ::testing::Values(1, 10, 100, 300, 1000),
                         [](const auto& test_case) { return std::to_string(test_case.param) + "_pieces"; });

}  // namespace
}  // namespace game
