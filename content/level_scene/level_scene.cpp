#include "content/level_scene/level_scene.h"

#include <string>
#include <utility>

#include "content/bikes/bike_builder.h"
#include "content/interface/key_focus.h"
#include "engine/core/engine.h"
#include "game/analytics/lumen_analytics.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "platform/rating/rating_prompt.h"

namespace content {

void build_level_scene(engine::Engine& engine, const LevelSource& levels) {
    // The level controller comes first: its start step runs before every other start of the scene.
    engine::Object& controller = engine.world().create("GamePlay");
    game::GamePlay& level = controller.add_component<game::GamePlay>();
    level.Bike1Template = bike_template(0);
    level.Bike2Template = bike_template(1);
    level.Bike3Template = bike_template(2);
    add_level_sounds(engine, level);
    const LevelSceneContext context = add_level_world(engine, level, levels);
    if (!context.current) {
        // Nothing to ride on: no bike falls through an empty level, the message says why.
        level.Bike1Template = level.Bike2Template = level.Bike3Template = {};
    }
    add_level_cameras(engine, level, context);
    add_level_fireworks(engine, level, context);
    add_level_interface(engine, level, context);
    if (!context.current) {
        // A level that cannot be played starts nothing: no level start to store or report,
        // no tutorial, no clock to run out into a failed level; only the message shows.
        level.set_enabled(false);
        if (auto* timer = level.TimerCounter->get_component<game::TimerGame>()) timer->set_enabled(false);
        for (const engine::ObjectRef& canvas : {level.UIGamePlay, level.RCCCanvas}) {
            if (engine::Object* shown = canvas.get()) shown->set_active(false);
        }
    }
    if (context.current) add_level_ghost(engine);
    add_level_pause_key(engine);
    // A panel that pops up (the tutorial, an outcome, a pop-up, an advert) comes with a button framed, so one key answers it.
    add_key_focus(engine, KeyFocusStart::at_once);
    if (auto* rating = engine.module<platform::RatingPrompt>()) {
        rating->set_on_rated([](int) {
            if (game::LumenAnalytics* analytics = game::LumenAnalytics::instance.get()) analytics->RateUs("GamePlay");
        });
    }
}

bool level_scene_playable(engine::Engine& engine) {
    const engine::Object* controller = engine.world().find("GamePlay");
    const game::GamePlay* level = controller != nullptr ? controller->get_component<game::GamePlay>() : nullptr;
    return level != nullptr && level->enabled();
}

void register_level_scene(engine::Scenes& scenes, LevelSource levels) {
    scenes.add(std::string(level_scene_name), level_scene_build_index,
               [levels = std::move(levels)](engine::Engine& engine) { build_level_scene(engine, levels); });
}

}  // namespace content
