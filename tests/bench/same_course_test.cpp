// The physics benchmark compares the engine's world with bare Bullet's: only a fair race if both
// ride the course alike, step for step.
#include <gtest/gtest.h>

#include "bench/physics/bullet_course.h"
#include "bench/physics/engine_course.h"

namespace {

TEST(PhysicsBenchCourse, EngineAndBareBulletRideTheSamePath) {
    const bench::CourseDef def = bench::bike_course();
    bench::EngineCourse engine(def);
    bench::BulletCourse bare(def);
    constexpr int episode_steps = 1500;
    for (int step = 0; step < episode_steps; ++step) {
        engine.step(step);
        bare.step(step);
        if (step % 100 == 0) {
            ASSERT_EQ(engine.chassis_x(), bare.chassis_x()) << "apart at step " << step;
        }
    }
    EXPECT_EQ(engine.chassis_x(), bare.chassis_x());
    EXPECT_GT(engine.chassis_x(), 100.0f) << "the bike rides the course, not stuck at its start";
}

}  // namespace
