#include "game/ads/lumen_connection.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/device_services.h"

namespace game {

namespace {

/// First wait after the start, in scaled seconds: the library usually needs a moment to get ready.
constexpr double first_request_delay = 2.0;
/// Wait before the next request while no values have arrived, in scaled seconds.
constexpr double retry_delay = 15.0;

}  // namespace

void LumenConnection::on_create() {
    object().set_persistent(true);
    if (instance) {
        world().destroy(object());
        return;
    }
    instance = this;
}

void LumenConnection::on_start() {
    // A duplicate waiting for the end of the frame to go must not ask for anything.
    if (instance.get() != this) return;
    BannerHandler = "true";
    BannerHandlerB2 = "true";
    CustomBannerHandler = "true";
    InterstitialHandler = "true";
    OpenAppHandler = "true";
    start_routine(EstablishRemoteConnection());
}

void LumenConnection::on_frame_step() {
    if (instance.get() != this) return;
    platform::AnalyticsSdk& library = sdk();
    const auto& device = engine().require<platform::DeviceServices>();
    if (!library.is_initialized() && device.internet_reachable()) library.initialize();
}

engine::Routine LumenConnection::EstablishRemoteConnection() {
    for (;;) {
        co_await engine::wait_seconds(first_request_delay);
        if (!connectionBuild) {
            platform::AnalyticsSdk& library = sdk();
            if (library.is_initialized()) {
                library.request_remote_config([self = engine::Ref<LumenConnection>(this)] {
                    if (self) self->remote_callback();
                });
            }
            if (connectionBuild) co_return;
        }
        co_await engine::wait_seconds(retry_delay);
    }
}

void LumenConnection::remote_callback() {
    connectionBuild = true;
    platform::AnalyticsSdk& library = sdk();
    BannerHandler = library.remote_value("bannerDisplay", "true");
    BannerHandlerB2 = library.remote_value("bannerDisplayB2", "true");
    CustomBannerHandler = library.remote_value("customBannerDisplay", "true");
    InterstitialHandler = library.remote_value("interstitialDisplay", "true");
    OpenAppHandler = library.remote_value("openAppDisplay", "true");
    stop_all_routines();
}

platform::AnalyticsSdk& LumenConnection::sdk() {
    return engine().require<platform::AnalyticsSdk>();
}

}  // namespace game
