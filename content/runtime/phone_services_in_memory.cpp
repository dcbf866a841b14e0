/*
 * Sets up the phone's services with in-memory logs and status in place of files, and returns
 * handles to them so the caller can inspect or drive them.
 */
#include "content/runtime/phone_services_in_memory.h"

#include <memory>

#include "platform/analytics/event_log.h"
#include "platform/device_services.h"
#include "platform/rating/rating_prompt.h"

namespace content {

platform::AdSettings instant_ads() {
    platform::AdSettings settings;
    // Loops over pointers to the two members, so the changes land in the returned settings and not
    // in copies.
    for (platform::AdNetworkSettings* network : {&settings.primary, &settings.secondary}) {
        network->initialization_seconds = 0.0;
        network->load_latency_seconds = 0.0;
    }
    return settings;
}

PhoneServices add_phone_services_in_memory(engine::Engine& engine, const PhoneServicesOptions& options) {
    const platform::AdNetworks ads = platform::add_ad_networks(engine, options.ads, platform::AdDecisions::simulated);
    // The device services must already be installed, since they are required here.
    platform::AnalyticsSdk& analytics = engine.add_module<platform::AnalyticsSdk>(std::make_unique<platform::AnalyticsSdk>(
        engine, engine.require<platform::DeviceServices>(), platform::EventLog::in_memory(engine.log()),
        platform::RemoteConfigSource::text(options.remote_config)));
    platform::ConsentService& consent = platform::add_consent_service(
        engine, platform::ConsentStatusFile::in_memory(engine.log(), options.stored_consent));
    platform::add_rating_prompt(engine);
    // The analytics and consent members are references, so the result must not be used after the
    // engine is gone.
    return PhoneServices{ads, analytics, consent};
}

}  // namespace content
