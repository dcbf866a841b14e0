#include "content/startup_scene/startup_scene.h"

#include <string>

#include "content/interface/key_focus.h"
#include "content/startup_scene/splash.h"
#include "engine/core/engine.h"
#include "game/ads/ad_objects.h"
#include "game/ads/loading_scene.h"

namespace content {

void build_startup_scene(engine::Engine& engine) {
    add_splash(engine, "Starting up...");
    game::create_ad_and_analytics_objects(engine);
    // The consent form and the app-open advert wait for an answer: framed as soon as they show.
    add_key_focus(engine, KeyFocusStart::at_once);
}

void build_loading_scene(engine::Engine& engine) {
    add_splash(engine, "Loading...");
    engine.world().create("LoadingScene").add_component<game::LoadingScene>();
}

void register_startup_scenes(engine::Scenes& scenes) {
    scenes.add(std::string(startup_scene_name), startup_build_index, build_startup_scene);
    scenes.add(std::string(loading_scene_name), loading_build_index, build_loading_scene);
}

}  // namespace content
