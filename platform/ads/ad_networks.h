#pragma once

#include "engine/core/engine.h"
#include "platform/ads/ad_outcomes.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/primo_ads.h"
#include "platform/ads/secundo_ads.h"

namespace platform {

struct AdNetworks {
    AdScreen& screen;
    PrimoAds& primo;
    SecundoAds& secundo;
};

/// Adds the screen and the two networks to the engine as modules, found later
/// with engine.module<PrimoAds>() and the like. The screen goes first, so a
/// reward that falls due in a frame is paid in that frame's events. When the
/// UiSystem module is installed already, the AdOverlay that draws the adverts
/// is added too; without it (most tests) the adverts exist only as state.
AdNetworks add_ad_networks(engine::Engine& engine, const AdSettings& settings, AdDecisions decisions);

}  // namespace platform
