#pragma once

#include <string>

#include "engine/core/engine.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_settings.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/consent/consent_service.h"

namespace content {

/// Both ad networks answer at once and always fill.
platform::AdSettings instant_ads();

struct PhoneServicesOptions {
    platform::AdSettings ads = instant_ads();
    /// What the consent service kept from earlier runs.
    platform::ConsentStatus stored_consent = platform::ConsentStatus::obtained;
    /// What the analytics service's remote configuration holds.
    std::string remote_config = "{}";
};

struct PhoneServices {
    platform::AdNetworks ads;
    platform::AnalyticsSdk& analytics;
    platform::ConsentService& consent;
};

/// The phone's services as the game has them (add_phone_services),
/// with nothing on disk: simulated ad networks, the analytics library logging
/// to memory, the consent service keeping its status in memory, and the rating
/// prompt, for tests and the headless runner. Needs the game modules (the UI) and the device services installed.
PhoneServices add_phone_services_in_memory(engine::Engine& engine, const PhoneServicesOptions& options = {});

}  // namespace content
