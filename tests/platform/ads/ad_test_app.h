#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_system.h"
#include "platform/ads/ad_networks.h"
#include "platform/analytics/analytics_sdk.h"
#include "tests/support/test_app.h"

namespace platform::testing {

/// Settings that answer at once: no initialisation time, no latency, 5 s to earn a reward.
inline AdSettings instant_ad_settings() {
    AdSettings settings;
    for (AdNetworkSettings* network : {&settings.primary, &settings.secondary}) {
        network->initialization_seconds = 0.0;
        network->load_latency_seconds = 0.0;
        network->reward_seconds = 5.0;
    }
    return settings;
}

struct AdTestOptions {
    AdSettings settings = instant_ad_settings();
    AdDecisions decisions = AdDecisions::scripted;
    /// What the analytics service's remote configuration holds.
    std::string remote_config = "{}";
    AnalyticsTimings timings{};
    /// Install the UI first, so the adverts are drawn by the overlay.
    bool ui = false;
};

/// The headless harness with the ad screen, both ad networks and the analytics
/// library plugged in, the event log in memory.
class AdTestApp : public harness::TestApp {
public:
    explicit AdTestApp(const AdTestOptions& options = {})
        : networks_(add_networks(engine(), options)),
          analytics_(engine().add_module<AnalyticsSdk>(std::make_unique<AnalyticsSdk>(
              engine(), device(), EventLog::in_memory(engine().log()),
              RemoteConfigSource::text(options.remote_config), options.timings))) {}

    AdScreen& screen() { return networks_.screen; }
    PrimoAds& primo() { return networks_.primo; }
    SecundoAds& secundo() { return networks_.secundo; }
    AnalyticsSdk& analytics() { return analytics_; }
    const std::vector<AnalyticsEvent>& events() const { return analytics_.event_log().this_run(); }

private:
    static AdNetworks add_networks(engine::Engine& engine, const AdTestOptions& options) {
        if (options.ui) engine.add_module<engine::UiSystem>(std::make_unique<engine::UiSystem>(engine));
        return add_ad_networks(engine, options.settings, options.decisions);
    }

    AdNetworks networks_;
    AnalyticsSdk& analytics_;
};

}  // namespace platform::testing
