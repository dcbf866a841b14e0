#include <fmt/format.h>

#include "content/art_kit/graveyard_backdrop.h"
#include "content/art_kit/graveyard_props.h"
#include "content/art_kit/night_world.h"
#include "content/bikes/bike_builder.h"
#include "content/level_scene/level_scene.h"
#include "content/levels/level_builder.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/level/game_play.h"
#include "game/levels.h"
#include "game/menu/main_menu_game.h"

namespace content {

namespace {

using engine::Vec3;

// Where the shared surroundings begin and how many hills (28 m apart) run along them.
constexpr float environment_first_x = -60.0f;
constexpr int hill_count = 48;

/// The night every level shares: sky, moonlight, the graveyard behind and far hills along all of it.
engine::Object& build_environment(engine::Engine& engine) {
    engine::Object& root = engine.world().create("Environment_1");
    add_night_sky(engine, &root);
    add_far_hills(engine, environment_first_x, hill_count, HillFeet::hidden_by_the_grounds, &root);
    add_graveyard_backdrop(engine, graveyard_kit(), environment_first_x,
                           environment_first_x + 28.0f * static_cast<float>(hill_count), &root);
    return root;
}

}  // namespace

LevelSceneContext add_level_world(engine::Engine& engine, game::GamePlay& level, const LevelSource& levels) {
    LevelSceneContext context;
    level.Envronment_Container.push_back(build_environment(engine));

    const int playing = game::MainMenuGame::WhichLevelLoad;
    engine::Object& container = engine.world().create("Levels_Container");
    for (int index = 0; index < game::levels::count; ++index) {
        // Only the level played is built: the scene never shows another (the next level loads it anew).
        LevelLoad load = index == playing ? levels(index) : LevelLoad{};
        if (load) {
            LevelBuildSettings settings;
            settings.motorcycle_template = level.Bike1Template;
            settings.parent = &container;
            settings.active = false;
            level.Levels_Container.push_back(build_level_root(engine, *load.level, settings));
            context.current = std::move(load.level);
        } else {
            // The others, and a level that cannot be built, hold their places empty, so the indices stay right.
            engine::Object& empty = engine.world().create(fmt::format("Level_{}", index + 1), &container);
            empty.set_active(false);
            level.Levels_Container.push_back(empty);
            if (index == playing) context.problem = load.error;
        }
    }
    if (playing < 0 || playing >= game::levels::count) context.problem = fmt::format("There is no level {}.", playing + 1);
    if (!context.problem.empty()) engine.log().error("Level cannot be played: " + context.problem);

    engine::Object& spawn = engine.world().create("BikeSpawnPosition1");
    spawn.transform().set_position(context.current ? context.current->spawn_point() : Vec3(0.0f));
    level.BikeSpawnPosition1 = spawn;
    return context;
}

}  // namespace content
