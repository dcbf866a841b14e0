/*
 * Builds the advert modules in order of need: the screen first because both networks are
 * constructed with it, and the overlay last.
 */
#include "platform/ads/ad_networks.h"

#include <memory>

#include "engine/ui/ui_system.h"
#include "platform/ads/ad_overlay.h"

namespace platform {

AdNetworks add_ad_networks(engine::Engine& engine, const AdSettings& settings, AdDecisions decisions) {
    AdScreen& screen = engine.add_module<AdScreen>(std::make_unique<AdScreen>(engine.clock()));
    PrimoAds& primo =
        engine.add_module<PrimoAds>(std::make_unique<PrimoAds>(engine, screen, settings.primary, decisions));
    SecundoAds& secundo =
        engine.add_module<SecundoAds>(std::make_unique<SecundoAds>(engine, screen, settings.secondary, decisions));
    // Checked once, during this call, so a UiSystem installed later gets no overlay from here.
    if (engine.module<engine::UiSystem>() != nullptr) {
        engine.add_module<AdOverlay>(std::make_unique<AdOverlay>(engine, screen));
    }
    return AdNetworks{screen, primo, secundo};
}

}  // namespace platform
