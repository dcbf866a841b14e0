/*
 * Builds the explosion a mine sets off and gives it to bike parts. Each part passed in gets a
 * CollideWith component holding the same template, whose factory makes an object with a one-shot
 * particle burst and a timer behaviour. The timer starts with the object and destroys it, so
 * whoever spawns a blast need not clean it up.
 */
#include "content/bikes/trap_contacts.h"

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "game/world/collide_with.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec4;

/// Destroys its object once its effect has played out, so blasts do not pile up.
class ClearAfterPlaying : public engine::Behaviour {
public:
    double seconds = 2.0;
    void on_start() override { start_routine(clear()); }

private:
    engine::Routine clear() {
        co_await engine::wait_seconds(seconds);
        world().destroy(object());
    }
};

engine::ParticleSettings blast() {
    engine::ParticleSettings fire;
    fire.duration = 1.0f;
    fire.looping = false;
    fire.rate = 0.0f;
    // With the rate at 0, all the particles come from this burst at time 0. The longest-lived last
    // 1.1 s, so they are gone before the object is destroyed at 2 s.
    fire.bursts = {{0.0f, 120}};
    fire.lifetime = Vec2(0.5f, 1.1f);
    fire.speed = Vec2(3.0f, 8.0f);
    fire.size = Vec2(0.35f, 0.7f);
    fire.end_size_factor = 2.2f;
    fire.start_colour = Vec4(1.0f, 0.75f, 0.3f, 1.0f);
    fire.end_colour = Vec4(0.35f, 0.08f, 0.05f, 0.0f);
    fire.cone_angle = 180.0f;
    fire.radius = 0.3f;
    fire.gravity = 0.3f;
    fire.drag = 1.5f;
    return fire;
}

}  // namespace

engine::Template mine_explosion_template() {
    return engine::Template("Explosion", [](engine::Engine& engine) -> engine::Object& {
        engine::Object& explosion = engine.world().create("Explosion");
        explosion.add_component<engine::ParticleSystem>(blast());
        explosion.add_component<ClearAfterPlaying>();
        return explosion;
    });
}

void add_trap_contacts(std::initializer_list<engine::Object*> parts) {
    const engine::Template explosion = mine_explosion_template();
    // The pointers are used unchecked, so none may be null.
    for (engine::Object* part : parts) part->add_component<game::CollideWith>().ExplosiveTemplate = explosion;
}

}  // namespace content
