#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace platform {
class AnalyticsSdk;
}

namespace game {

/// Holds the five remote on/off switches of the advert formats, read from the
/// analytics service's remote configuration. Persistent for the whole run;
/// until the remote values arrive every switch is on.
class LumenConnection : public engine::Behaviour {
public:
    static inline engine::Ref<LumenConnection> instance;

    // A switch is on exactly when its text is "true", compared case-sensitively.
    std::string BannerHandler = "true";
    std::string BannerHandlerB2 = "true";
    std::string CustomBannerHandler = "true";
    std::string InterstitialHandler = "true";
    std::string OpenAppHandler = "true";
    /// The remote values have arrived.
    bool connectionBuild = false;

    void on_create() override;
    void on_start() override;
    /// Keeps asking the library to initialise while it is not ready and the device is online.
    void on_frame_step() override;

    bool ReturnBannerState() const { return BannerHandler == "true"; }
    bool ReturnBannerB2State() const { return BannerHandlerB2 == "true"; }
    bool ReturnCustomBannerState() const { return CustomBannerHandler == "true"; }
    bool ReturnInterstitialState() const { return InterstitialHandler == "true"; }
    bool ReturnAppOpenState() const { return OpenAppHandler == "true"; }

    /// Asks for the remote values 2 s after it starts and then every 17 s (scaled
    /// time) until they arrive.
    engine::Routine EstablishRemoteConnection();
    /// The library's "updated" callback: reads the five keys, default "true".
    void remote_callback();

private:
    platform::AnalyticsSdk& sdk();
};

}  // namespace game
