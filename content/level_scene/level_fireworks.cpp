/*
 * Places three firework emitters over the finish and hands them, still inactive, to the level
 * controller's list; with no current level the finish falls back to x = 0.
 */
#include "content/level_scene/level_scene.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/level/game_play.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// One shell: two bursts a cycle, spreading every way and falling slowly.
engine::ParticleSettings shell(const Vec4& colour, float first_burst, std::uint32_t seed) {
    engine::ParticleSettings burst;
    burst.duration = 1.8f;
    burst.rate = 0.0f;
    // With first_burst at 0.5 the bursts come at 0.5 and 1.4, both inside the 1.8 cycle. A
    // first_burst of 0.9 or more would push the second one past its end.
    burst.bursts = {{first_burst, 90}, {first_burst + 0.9f, 60}};
    burst.lifetime = Vec2(1.1f, 1.7f);
    burst.speed = Vec2(3.0f, 5.5f);
    burst.size = Vec2(0.3f, 0.45f);
    burst.end_size_factor = 0.4f;
    burst.start_colour = colour;
    burst.end_colour = Vec4(0.9f, 0.2f, 0.6f, 0.0f);
    burst.cone_angle = 180.0f;
    burst.gravity = 0.25f;
    burst.drag = 0.9f;
    // Bursts come 0.9 apart and no particle outlives 1.7, so at most two bursts, 90 + 60 = 150
    // particles, are alive together, well below this cap.
    burst.max_particles = 400;
    burst.seed = seed;
    return burst;
}

}  // namespace

void add_level_fireworks(engine::Engine& engine, game::GamePlay& level, const LevelSceneContext& context) {
    const float finish = context.current ? context.current->finish_x : 0.0f;
    // High over the graves behind the finish, where the "Lerp" viewpoint looks.
    const struct {
        Vec3 offset;
        Vec4 colour;
        float first_burst;
    } shells[] = {
        {Vec3(-5.0f, 9.0f, 9.0f), Vec4(1.0f, 0.9f, 0.55f, 1.0f), 0.1f},
        {Vec3(2.0f, 11.0f, 12.0f), Vec4(0.6f, 1.0f, 0.7f, 1.0f), 0.5f},
        {Vec3(8.0f, 8.5f, 9.0f), Vec4(0.9f, 0.55f, 1.0f, 1.0f), 0.3f},
    };
    // The shells get seeds 21, 22 and 23, so they do not all scatter in the same pattern.
    std::uint32_t seed = 21;
    for (const auto& placed : shells) {
        engine::Object& firework = engine.world().create("FireworksParticle");
        firework.transform().set_position(Vec3(finish, 0.0f, 0.0f) + placed.offset);
        firework.add_component<engine::ParticleSystem>(shell(placed.colour, placed.first_burst, seed++));
        // The finish line switches them on.
        firework.set_active(false);
        level.FireworksParticle.push_back(firework);
    }
}

}  // namespace content
