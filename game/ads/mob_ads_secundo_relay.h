#pragma once

#include <string>

#include "platform/ads/secundo_ads.h"

namespace game {

class MobAdsNetwork;

/// Passes the secondary network's notifications to the ad manager's handlers.
/// The manager owns it and the network holds it weakly, so a notification for
/// a manager that is gone reaches no one.
class MobAdsSecundoRelay : public platform::SecundoInitializationListener,
                           public platform::SecundoLoadListener,
                           public platform::SecundoShowListener {
public:
    explicit MobAdsSecundoRelay(MobAdsNetwork& manager) : manager_(manager) {}

    void on_initialization_complete() override;
    void on_initialization_failed(platform::SecundoInitializationError error, const std::string& message) override;
    void on_ads_ad_loaded(const std::string& placement_id) override;
    void on_ads_failed_to_load(const std::string& placement_id, platform::SecundoLoadError error,
                               const std::string& message) override;
    void on_ads_show_failure(const std::string& placement_id, platform::SecundoShowError error,
                             const std::string& message) override;
    void on_ads_show_start(const std::string& placement_id) override;
    void on_ads_show_click(const std::string& placement_id) override;
    void on_ads_show_complete(const std::string& placement_id, platform::SecundoShowCompletionState state) override;

private:
    MobAdsNetwork& manager_;
};

}  // namespace game
