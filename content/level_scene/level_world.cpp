#include <fmt/format.h>

#include "content/bikes/bike_builder.h"
#include "content/level_scene/level_scene.h"
#include "content/levels/level_builder.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/level/game_play.h"
#include "game/menu/main_menu_game.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

constexpr int level_count = 20;

/// The night every level shares: sky, moonlight and far hills.
engine::Object& build_environment(engine::Engine& engine) {
    if (engine::Renderer* renderer = engine.module<engine::Renderer>()) {
        engine::RenderSettings& night = renderer->settings();
        night.ambient_sky = Vec3(0.22f, 0.24f, 0.38f);
        night.ambient_ground = Vec3(0.08f, 0.06f, 0.08f);
        night.sky_top = Vec3(0.015f, 0.02f, 0.07f);
        night.sky_horizon = Vec3(0.17f, 0.12f, 0.26f);
        night.stars = 0.9f;
        night.moon_direction = Vec3(0.5f, 0.3f, 1.0f);
    }
    engine::Object& root = engine.world().create("Environment_1");
    engine::Object& moon = engine.world().create("Moonlight", &root);
    moon.transform().set_rotation(engine::look_rotation(Vec3(0.4f, -0.6f, 0.7f)));
    moon.add_component<engine::Light>(engine::LightType::directional, Vec3(0.6f, 0.66f, 0.9f), 1.1f);
    const engine::MaterialHandle hill = engine::make_material(Vec4(0.16f, 0.2f, 0.2f, 1.0f));
    const engine::MeshHandle dome = engine::sphere_mesh(1.0f, 32, 16);
    for (int i = 0; i < 48; ++i) {
        const float radius = 18.0f + 9.0f * static_cast<float>((i * 7) % 4);
        engine::Object& object = engine.world().create("Hill", &root);
        object.transform().set_local_position(
            Vec3(-60.0f + 28.0f * static_cast<float>(i), -radius * 0.45f, 60.0f + 6.0f * static_cast<float>(i % 3)));
        object.transform().set_local_scale(Vec3(radius * 1.6f, radius, radius));
        object.add_component<engine::MeshRenderer>(dome, hill);
    }
    return root;
}

}  // namespace

LevelSceneContext add_level_world(engine::Engine& engine, game::GamePlay& level, const LevelSource& levels) {
    LevelSceneContext context;
    level.Envronment_Container.push_back(build_environment(engine));

    const int playing = game::MainMenuGame::WhichLevelLoad;
    engine::Object& container = engine.world().create("Levels_Container");
    for (int index = 0; index < level_count; ++index) {
        LevelLoad load = levels(index);
        if (load) {
            LevelBuildSettings settings;
            settings.motorcycle_template = level.Bike1Template;
            settings.parent = &container;
            settings.active = false;
            level.Levels_Container.push_back(build_level_root(engine, *load.level, settings));
            if (index == playing) context.current = std::move(load.level);
        } else {
            // A level that cannot be built still holds its place, empty, so the indices stay right.
            engine::Object& empty = engine.world().create(fmt::format("Level_{}", index + 1), &container);
            empty.set_active(false);
            level.Levels_Container.push_back(empty);
            if (index == playing) context.problem = load.error;
        }
    }
    if (playing < 0 || playing >= level_count) context.problem = fmt::format("There is no level {}.", playing + 1);
    if (!context.problem.empty()) engine.log().error("Level cannot be played: " + context.problem);

    engine::Object& spawn = engine.world().create("BikeSpawnPosition1");
    spawn.transform().set_position(context.current ? context.current->spawn_point() : Vec3(0.0f));
    level.BikeSpawnPosition1 = spawn;
    return context;
}

}  // namespace content
