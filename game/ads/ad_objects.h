#pragma once

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "game/ads/consent_controller.h"
#include "game/ads/lumen_connection.h"
#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"

namespace game {

struct AdAndAnalyticsObjects {
    engine::Ref<MobAdsNetwork> ads;
    engine::Ref<ConsentController> consent;
    engine::Ref<LumenConnection> connection;
    engine::Ref<LumenAnalytics> analytics;
};

/// Where the start-up goes once consent is settled.
enum class AfterStartUp {
    /// The start-up scene: the app-open advert, then the main menu.
    open_main_menu,
    /// A run that opened its first scene directly (nocturne --level N): it stays
    /// there, with no app-open advert on top.
    stay_in_scene,
};

/// Creates the four persistent objects of the start-up scene: the ad manager
/// "MobAdsNetwork" with its consent object "ConsentController" as a child, the
/// switch holder "LumenConnection" and the analytics facade "LumenAnalytics",
/// with the game's settings on them. Their behaviours wake once the outermost
/// build scope closes (at once when called outside one). When the manager
/// starts, at the next frame, it gathers consent and, once consent allows, runs
/// InitializeAds() and the adverts load; 5.5 s of real time after the first
/// InitializeAds() it shows the app-open advert and loads the main menu. Needs
/// the device services, the consent service, both ad networks and the analytics
/// library installed.
AdAndAnalyticsObjects create_ad_and_analytics_objects(engine::Engine& engine,
                                                      AfterStartUp after = AfterStartUp::open_main_menu);

}  // namespace game
