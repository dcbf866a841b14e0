/*
 * Emits, moves and retires particles. simulate() drives it: it moves the particles already there,
 * removes the expired ones, then passes the stretch of cycle just covered to emit_due(), which
 * spawns what bursts and rate call for. play() and stop() switch emission, while emit() and
 * emit_at() spawn directly whether or not the system is playing. The random state runs on across
 * all spawns, so a seed's results depend on the order of the draws.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr float standard_gravity = 9.81f;  // m/s²
// A cycle shorter than this would loop thousands of times a frame.
constexpr float shortest_cycle = 0.01f;  // s

}  // namespace

// Xorshift never leaves a state of zero, so a seed of 0 is replaced by 1.
ParticleSystem::ParticleSystem(ParticleSettings settings)
    : settings_(std::move(settings)), random_state_(settings_.seed == 0 ? 1u : settings_.seed) {}

// Rewinds the cycle but leaves particles already in flight alone.
void ParticleSystem::play() {
    cycle_time_ = 0.0f;
    rate_carry_ = 0.0f;
    playing_ = true;
    emitting_ = true;
}

// Particles that are not cleared go on moving and ageing in simulate() until they expire.
void ParticleSystem::stop(bool clear_particles) {
    playing_ = false;
    emitting_ = false;
    if (clear_particles) clear();
}

void ParticleSystem::emit(int count) { emit_at(transform().position(), count); }

// Particles beyond max_particles are dropped, not held back for later; a negative maximum counts
// as zero.
void ParticleSystem::emit_at(const Vec3& world_position, int count) {
    for (int i = 0; i < count && particles_.size() < static_cast<std::size_t>(std::max(settings_.max_particles, 0));
         ++i) {
        spawn(world_position);
    }
}

void ParticleSystem::simulate(float seconds) {
    seconds = std::max(seconds, 0.0f);
    const float pull = settings_.gravity * standard_gravity * seconds;
    // Held at zero so that a long step stops a particle rather than reversing it: drag 2 over 0.1
    // s keeps 0.8 of the velocity, over 1 s none.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity.y -= pull;
        particle.velocity *= keep;
        particle.position += particle.velocity * seconds;
    }
    // Done before emission, so that expired particles make room under max_particles.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (emitting_) {
        const float duration = std::max(settings_.duration, shortest_cycle);
        float from = cycle_time_;
        float to = cycle_time_ + seconds;
        if (settings_.looping) {
            // Splits the step at each cycle end so bursts fire in every cycle it touches. With a
            // duration of 1, a step from 0.9 to 1.2 emits for 0.9 to 1, then for 0 to 0.2, and
            // leaves cycle_time_ at 0.2.
            while (to >= duration) {
                emit_due(from, duration, duration - from);
                to -= duration;
                from = 0.0f;
            }
            emit_due(from, to, to - from);
            cycle_time_ = to;
        } else if (to >= duration) {
            // The last stretch counts only up to the cycle's end; playing_ stays set until the
            // remaining particles are gone.
            emit_due(from, duration, duration - from);
            emitting_ = false;
            cycle_time_ = duration;
        } else {
            emit_due(from, to, to - from);
            cycle_time_ = to;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::emit_due(float cycle_from, float cycle_to, float seconds) {
    for (const ParticleBurst& burst : settings_.bursts) {
        // The end is excluded so that a burst on the boundary between two steps fires once, in the
        // later one.
        if (burst.time >= cycle_from && burst.time < cycle_to) emit(burst.count);
    }
    // The fraction carries over so that low rates still emit at short steps: at 10 a second, a
    // step of 0.25 s gives 2.5, so 2 now and 3 after the next.
    rate_carry_ += std::max(settings_.rate, 0.0f) * seconds;
    const float whole = std::floor(rate_carry_);
    rate_carry_ -= whole;
    emit(static_cast<int>(whole));
}

void ParticleSystem::spawn(const Vec3& origin) {
    // A launch direction spread evenly over the cap of the cone about +z.
    const float cos_limit = std::cos(glm::radians(std::clamp(settings_.cone_angle, 0.0f, 180.0f)));
    // Equal ranges of cosine cover equal areas of a sphere, hence the even spread. An angle of 0
    // gives 1, straight along +z; 90 degrees spreads it over 0 to 1, a half sphere.
    const float cos_theta = 1.0f - random01() * (1.0f - cos_limit);
    // Rounding could push the difference just below zero, where the root is not a number.
    const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
    const float around = 2.0f * pi * random01();
    const Vec3 local(sin_theta * std::cos(around), sin_theta * std::sin(around), cos_theta);
    const Vec3 direction = transform().rotation() * local;

    Vec3 offset(0.0f);
    if (settings_.radius > 0.0f) {
        // Rejection sampling keeps the ball evenly filled.
        do {
            offset = Vec3(random01(), random01(), random01()) * 2.0f - 1.0f;
        } while (glm::dot(offset, offset) > 1.0f);
        offset *= settings_.radius;
    }
    // The least lifetime keeps colour_of() and size_of() from dividing by zero. The braces draw
    // speed, lifetime and size in that order.
    particles_.push_back(Particle{origin + offset, direction * random_between(settings_.speed), 0.0f,
                                  std::max(random_between(settings_.lifetime), 1e-3f),
                                  random_between(settings_.size)});
}

float ParticleSystem::random01() {
    // xorshift32: small, fast and the same everywhere.
    random_state_ ^= random_state_ << 13;
    random_state_ ^= random_state_ >> 17;
    random_state_ ^= random_state_ << 5;
    // A float holds 24 bits exactly, so using the top 24 keeps the result below 1.
    return static_cast<float>(random_state_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::random_between(const Vec2& range) { return range.x + (range.y - range.x) * random01(); }

Vec4 ParticleSystem::colour_of(const Particle& particle) const {
    return glm::mix(settings_.start_colour, settings_.end_colour, clamp01(particle.age / particle.lifetime));
}

// At half its lifetime, a particle of size 2 with an end factor of 0.5 measures 2 * 0.75 = 1.5.
float ParticleSystem::size_of(const Particle& particle) const {
    return particle.size * glm::mix(1.0f, settings_.end_size_factor, clamp01(particle.age / particle.lifetime));
}

// Going out of the live state discards all particles, so none reappear when it comes back.
void ParticleSystem::on_live_changed(bool live) {
    if (live) {
        if (settings_.play_on_awake) play();
    } else {
        stop(true);
    }
}

void ParticleSystem::enter(Renderer& renderer) { renderer.particle_systems().add(this); }
void ParticleSystem::leave(Renderer& renderer) { renderer.particle_systems().remove(this); }

}  // namespace engine
