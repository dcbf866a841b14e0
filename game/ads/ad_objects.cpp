#include "game/ads/ad_objects.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

namespace {

/// The app's store package and the secondary network's game identifier.
constexpr const char* package_name = "com.nocturne.stunts";
constexpr const char* secundo_game_id = "nocturne-android";

}  // namespace

AdAndAnalyticsObjects create_ad_and_analytics_objects(engine::Engine& engine, AfterStartUp after) {
    engine::World& world = engine.world();
    const engine::World::BuildScope scope(world);
    AdAndAnalyticsObjects made;

    engine::Object& manager_object = world.create("MobAdsNetwork");
    auto& manager = manager_object.add_component<MobAdsNetwork>();
    engine::Object& consent_object = world.create("ConsentController", &manager_object);
    auto& consent = consent_object.add_component<ConsentController>();
    manager._consentController = &consent;
    manager.PackageName = package_name;
    manager.SecundoIdAndroid = secundo_game_id;
    // The standard banner sits between the riding buttons, clear of the clock and the progress bar.
    manager.bannerPositionB1 = platform::AdPosition::bottom;
    manager.bannerPositionB2 = platform::AdPosition::bottom;
    // The medium rectangle belongs to the loading screens, in the middle of them; never over a ride.
    manager.customBannerPosition = platform::AdPosition::center;
    manager.statusCustomBanner = BannerStatus::Hide;
    if (after == AfterStartUp::stay_in_scene) {
        manager.sceneLoadFirstTimeOnly = true;  // as if the start-up routine had run already
        manager.opensMainMenuAtStartUp = false;
    }
    made.ads = &manager;
    made.consent = &consent;

    engine::Object& connection_object = world.create("LumenConnection");
    made.connection = &connection_object.add_component<LumenConnection>();

    engine::Object& analytics_object = world.create("LumenAnalytics");
    auto& analytics = analytics_object.add_component<LumenAnalytics>();
    // A 3D game: level events are named "Level".
    analytics.gameType = GameType::Game3D;
    made.analytics = &analytics;
    return made;
}

}  // namespace game
