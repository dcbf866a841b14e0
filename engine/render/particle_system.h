#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_component.h"

namespace engine {

/// A number of particles let out at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

/// How a particle system emits and how its particles move and fade. Ranges
/// are (min, max); each particle draws its own value in between.
struct ParticleSettings {
    /// Seconds of one emission cycle.
    float duration = 1.0f;
    bool looping = true;
    /// Starts playing whenever the system comes live (its object activated).
    bool play_on_awake = true;
    /// Seconds a particle lives.
    Vec2 lifetime{1.0f, 1.0f};
    /// Metres per second along the launch direction.
    Vec2 speed{2.0f, 4.0f};
    /// Metres across at birth.
    Vec2 size{0.2f, 0.3f};
    /// Size at the end of life as a multiple of the size at birth.
    float end_size_factor = 1.0f;
    Vec4 start_colour{1.0f};
    Vec4 end_colour{1.0f, 1.0f, 1.0f, 0.0f};
    /// Multiples of 9.81 m/s² pulling towards −y.
    float gravity = 0.0f;
    /// Fraction of its speed a particle loses per second.
    float drag = 0.0f;
    /// Particles per second while emitting.
    float rate = 10.0f;
    std::vector<ParticleBurst> bursts;
    /// Launch directions lie within this many degrees of the emitter's +z; 180 sends them every way.
    float cone_angle = 25.0f;
    /// Particles start anywhere in a ball of this radius (metres) around the emitter.
    float radius = 0.0f;
    /// Emission waits while this many particles are alive.
    int max_particles = 500;
    /// Glowing particles add light to the picture; others are blended over it.
    bool additive = true;
    /// Runs on real time, so a paused game (time scale 0) still sparkles.
    bool unscaled_time = false;
    /// The system's own random sequence, so particles never disturb the game's.
    std::uint32_t seed = 1;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
    float size;
};

/// CPU-simulated particles in world space: dirt spray, fireworks,
/// explosions. The renderer moves them on every frame (headless too).
class ParticleSystem : public RenderComponent {
public:
    explicit ParticleSystem(ParticleSettings settings = {});

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    /// Starts a fresh cycle (bursts armed again) and emits from then on.
    void play();
    /// Stops emitting; the particles out live their lives, unless `clear`.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    /// From play() until stop(), or until a non-looping cycle has ended and its last particle died.
    bool is_playing() const { return playing_; }
    bool is_emitting() const { return emitting_; }

    /// Lets out `count` particles now from the emitter, whether or not it plays.
    void emit(int count);
    void emit_at(const Vec3& world_position, int count);

    /// Ages, moves and emits by `seconds`; the renderer calls it each frame.
    void simulate(float seconds);

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particle_count() const { return particles_.size(); }
    Vec4 colour_of(const Particle& particle) const;
    float size_of(const Particle& particle) const;

private:
    void enter(Renderer& renderer) override;
    void leave(Renderer& renderer) override;
    void on_live_changed(bool live) override;

    void spawn(const Vec3& origin);
    float random01();
    float random_between(const Vec2& range);
    void emit_due(float cycle_from, float cycle_to, float seconds);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::uint32_t random_state_;
    float cycle_time_ = 0.0f;
    float rate_carry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
