/*
 * Drives a ParticleSystem through frames of a headless engine and reads back its particle count,
 * its playing state and the particles themselves. Each test fills a ParticleSettings, creates the
 * system on an object in the world, advances time with step_frame or the fixture's seconds, then
 * compares. Settings that matter on awake must be in place before the system is created, since it
 * may start playing at once; later changes go through system.settings(). Time comes from the
 * engine clock, so a system on scaled time stands still at time scale 0.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace engine {
namespace {

using testing::HeadlessRender;

/// Particles that stand still where they were born, so counts and ages are easy to read.
ParticleSettings still_particles() {
    // Rate 0 leaves bursts and explicit emit calls as the sources of particles, so a test counts
    // exactly what it asked for. The lifetime of 10 s outlasts the longest run that keeps it, 2.6
    // s, so no death disturbs a count.
    ParticleSettings settings;
    settings.rate = 0.0f;
    settings.speed = Vec2(0.0f);
    settings.lifetime = Vec2(10.0f);
    return settings;
}

class Particles : public HeadlessRender {
protected:
    // The object is placed before the component is added, so the system is at its position from
    // its first moment. May be called twice in one test: both objects then share the name
    // "Particles".
    ParticleSystem& system_with(const ParticleSettings& settings, const Vec3& position = Vec3(0.0f)) {
        Object& object = engine.world().create("Particles");
        object.transform().set_position(position);
        return object.add_component<ParticleSystem>(settings);
    }
};

// After 0.1 s and then 0.5 s the clock is at 0.6 s, past both bursts: 20 + 5 = 25. Two more
// seconds reach 2.6 s and pass 1.0, 1.5, 2.0 and 2.5 s, adding 2 × 25 for 75.
TEST_F(Particles, BurstsFireOncePerCycleAndLoopingArmsThemAgain) {
    ParticleSettings settings = still_particles();
    settings.duration = 1.0f;
    settings.bursts = {{0.0f, 20}, {0.5f, 5}};
    ParticleSystem& system = system_with(settings);
    EXPECT_TRUE(system.is_playing()) << "plays on awake";

    engine.step_frame(0.1);
    EXPECT_EQ(system.particle_count(), 20u) << "the burst at 0 s fires in the first frame";
    seconds(0.5);
    EXPECT_EQ(system.particle_count(), 25u) << "the burst at 0.5 s has fired once";
    seconds(2.0);
    EXPECT_EQ(system.particle_count(), 75u) << "two more cycles, each with both bursts";
}

TEST_F(Particles, RateEmitsEvenlyAndTheCountNeverPassesTheLimit) {
    ParticleSettings settings = still_particles();
    settings.rate = 20.0f;
    ParticleSystem& system = system_with(settings);
    seconds(1.0, 0.1);
    // One particle of slack, as ten steps of 0.1 s may round the last birth to either side of the
    // end.
    EXPECT_NEAR(static_cast<double>(system.particle_count()), 20.0, 1.0) << "20 a second for one second";

    // Changed on the running system. Without the limit, another second at 20 a second would bring
    // the count to about 40.
    system.settings().max_particles = 25;
    seconds(1.0, 0.1);
    EXPECT_EQ(system.particle_count(), 25u) << "emission waits at the limit";
}

TEST_F(Particles, NonLoopingSystemStopsPlayingOnceItsLastParticleDies) {
    ParticleSettings settings = still_particles();
    settings.looping = false;
    settings.duration = 0.5f;
    settings.lifetime = Vec2(1.0f);
    settings.bursts = {{0.0f, 10}};
    ParticleSystem& system = system_with(settings);
    // 0.75 s lies between the end of the 0.5 s cycle and the death of the burst at about 1 s; the
    // next half second passes that death. A system left to run out counts as playing while
    // particles live, unlike one that is stopped.
    seconds(0.75);
    EXPECT_FALSE(system.is_emitting()) << "the cycle is over";
    EXPECT_TRUE(system.is_playing()) << "its particles are still alive";
    seconds(0.5);
    EXPECT_EQ(system.particle_count(), 0u);
    EXPECT_FALSE(system.is_playing());
}

TEST_F(Particles, StopKeepsTheParticlesUnlessToldToClear) {
    ParticleSettings settings = still_particles();
    settings.rate = 50.0f;
    ParticleSystem& system = system_with(settings);
    seconds(0.2);
    const std::size_t alive = system.particle_count();
    // With nothing alive, the comparison after stop() would hold as 0 == 0 and prove nothing.
    // About 50 × 0.2 = 10 are expected.
    ASSERT_GT(alive, 0u);
    system.stop();
    seconds(0.2);
    EXPECT_FALSE(system.is_playing());
    EXPECT_EQ(system.particle_count(), alive) << "stopping ends emission only";
    system.stop(true);
    EXPECT_EQ(system.particle_count(), 0u);
}

TEST_F(Particles, DeactivatingClearsAndActivatingPlaysAgain) {
    ParticleSettings settings = still_particles();
    settings.bursts = {{0.0f, 30}};
    ParticleSystem& system = system_with(settings);
    engine.step_frame();
    ASSERT_EQ(system.particle_count(), 30u);
    system.object().set_active(false);
    EXPECT_EQ(system.particle_count(), 0u) << "a hidden firework leaves no sparks behind";
    EXPECT_FALSE(system.is_playing());
    // A frame passes while the object is inactive, so the replay has to come from activation and
    // not from the same frame's state.
    engine.step_frame();
    system.object().set_active(true);
    EXPECT_TRUE(system.is_playing()) << "fireworks switched on play again";
    engine.step_frame();
    EXPECT_EQ(system.particle_count(), 30u) << "from the start of a fresh cycle";
}

TEST_F(Particles, EmitAtPlacesParticlesWhereAskedAndGravityPullsThemDown) {
    ParticleSettings settings = still_particles();
    settings.play_on_awake = false;
    settings.gravity = 1.0f;
    ParticleSystem& system = system_with(settings, Vec3(5, 5, 5));
    // The emitter stands at (5, 5, 5), so finding the particles at (1, 2, 3) shows that the point
    // is a world position and not an offset from the emitter.
    system.emit_at(Vec3(1, 2, 3), 4);
    ASSERT_EQ(system.particle_count(), 4u) << "emit works whether or not the system plays";
    for (const Particle& p : system.particles()) EXPECT_EQ(p.position, Vec3(1, 2, 3));
    // Steps of 0.01 s keep the integration close to the exact fall. Adding velocity before
    // position overshoots by about 0.5 × 9.81 × 0.01 = 0.049 m over the second, within the 0.06
    // allowed below.
    seconds(1.0, 0.01);
    for (const Particle& p : system.particles()) {
        EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f) << "one second of full gravity";
        EXPECT_NEAR(p.position.y, 2.0f - 0.5f * 9.81f, 0.06f);
    }
}

TEST_F(Particles, LaunchDirectionsStayInsideTheConeAboutTheEmittersForward) {
    ParticleSettings settings = still_particles();
    settings.play_on_awake = false;
    // A speed above zero is needed here: the direction is read by normalising the velocity, which
    // has none at speed 0.
    settings.speed = Vec2(1.0f);
    settings.cone_angle = 20.0f;
    ParticleSystem& system = system_with(settings);
    // The emitter faces +y, as a fountain of dirt would.
    system.transform().set_rotation(look_rotation(Vec3(0, 1, 0), Vec3(0, 0, 1)));
    system.emit(200);
    for (const Particle& p : system.particles()) {
        // Rounding can leave the dot product of two unit vectors just above 1, where acos gives
        // NaN; the clamp prevents it.
        const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(p.velocity), Vec3(0, 1, 0)), -1.0f, 1.0f)));
        ASSERT_LE(angle, 20.0f + 1e-3f) << "every particle leaves within the cone";
    }
}

TEST_F(Particles, SameSeedSameSparksAndTimeScaleZeroFreezesThem) {
    ParticleSettings settings;
    settings.rate = 30.0f;
    settings.cone_angle = 180.0f;
    settings.lifetime = Vec2(10.0f);
    ParticleSystem& first = system_with(settings);
    ParticleSystem& second = system_with(settings);
    seconds(0.5);
    ASSERT_EQ(first.particle_count(), second.particle_count());
    for (std::size_t i = 0; i < first.particle_count(); ++i) {
        // Compared exactly, not nearly: equal settings and equal frames must repeat the same
        // arithmetic bit for bit.
        ASSERT_EQ(first.particles()[i].position, second.particles()[i].position) << "particle " << i;
    }

    engine.clock().set_time_scale(0.0);
    // A copy, so that it keeps the old positions while the live list goes on changing.
    const std::vector<Particle> before = first.particles();
    seconds(0.5);
    ASSERT_EQ(first.particle_count(), before.size()) << "nothing is born or dies while time stands still";
    EXPECT_EQ(first.particles()[0].position, before[0].position);

    // The clock's scale stays 0, so any movement from here on comes from real time.
    first.settings().unscaled_time = true;
    seconds(0.5);
    EXPECT_NE(first.particles()[0].position, before[0].position)
        << "a system on real time keeps moving under time scale 0";
}

}  // namespace
}  // namespace engine
