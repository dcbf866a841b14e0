/*
 * Assembles the engine's modules in two steps: the ones every run needs, then the phone's services
 * on top. The first step fills in silent sound and null drawing when the caller passes none, so
 * later code finds both modules either way. The second reads its settings and keeps its files
 * under the given data directory.
 */
#include "content/runtime/game_modules.h"

#include "content/bikes/bike_builder.h"
#include "content/interface/theme_sprites.h"
#include "content/runtime/save_notice.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/ui_pointers.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_settings.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/consent/consent_service.h"
#include "platform/preferences_store.h"
#include "platform/rating/rating_prompt.h"

namespace content {

void add_game_modules(engine::Engine& engine, std::unique_ptr<engine::Renderer> renderer,
                      std::unique_ptr<engine::AudioSystem> audio) {
    // Input before the UI, so a press reaches the UI in the frame it happened.
    engine::Input& input = engine.add_module(std::make_unique<engine::Input>());
    engine::UiSystem& ui = engine.add_module(std::make_unique<engine::UiSystem>(engine));
    // Needs both modules to exist already, hence the references kept from the two calls above.
    engine::send_pointers_to_ui(input, ui);
    engine::PhysicsWorld& physics = engine.add_module(std::make_unique<engine::PhysicsWorld>());
    configure_bike_layers(physics);
    if (!audio) {
        engine::AudioSettings silent;
        silent.output = engine::AudioSettings::Output::none;
        audio = engine::AudioSystem::create(engine, engine::ClipRegistry::silent(), silent);
    }
    engine.add_module(std::move(audio));
    engine.add_module(renderer ? std::move(renderer) : engine::Renderer::create_null(engine));
    add_theme_sprites(engine);
}

void add_phone_services(engine::Engine& engine, const std::filesystem::path& data_directory) {
    platform::add_ad_networks(engine, platform::load_ad_settings(data_directory / "ad_networks.json", engine.log()),
                              platform::AdDecisions::simulated);
    platform::add_analytics_sdk(engine, data_directory);
    platform::add_consent_service(engine, data_directory);
    platform::add_rating_prompt(engine);
    // The notice keeps a reference to the store, so it is added only when the engine has one.
    if (const platform::PreferencesStore* store = engine.module<platform::PreferencesStore>()) {
        engine.add_module(std::make_unique<SaveNotice>(engine, *store));
    }
}

}  // namespace content
