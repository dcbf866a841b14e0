#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"

namespace platform {

class PrimoAds;

/// A loaded full-screen advert of the primary network: interstitial, rewarded,
/// rewarded interstitial or app-open. The game subscribes to its events by
/// setting the callbacks; they arrive at the start of a frame, on the main
/// thread once the game asked the network for that. An advert shows once.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    using RewardCallback = std::function<void(const Reward&)>;

    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unit_id() const { return unit_id_; }
    /// The network's text about the response that filled the load.
    const std::string& response_info() const { return response_info_; }

    /// Loaded, not shown yet, not destroyed.
    bool can_show_ad() const;
    /// Interstitial and app-open adverts. Throws AdSdkError for a destroyed
    /// advert or a rewarded format. A show the network cannot make (already
    /// shown, another advert on screen, an injected failure) is reported
    /// through on_ad_full_screen_content_failed instead.
    void show();
    /// Rewarded formats: `on_reward` runs once the advert has been watched long
    /// enough, which may be before it closes. Throws AdSdkError for a destroyed
    /// advert, a missing callback or a format without a reward.
    void show(RewardCallback on_reward);
    /// Forgets the advert: no event of it arrives from now on, except that one
    /// on screen still reports until it has closed, so its close is never lost.
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    /// Whether its events still reach the game.
    bool reports_events() const { return !destroyed_ || on_screen_; }

    std::function<void(const AdValue&)> on_ad_paid;
    std::function<void()> on_ad_impression_recorded;
    std::function<void()> on_ad_clicked;
    std::function<void()> on_ad_full_screen_content_opened;
    std::function<void()> on_ad_full_screen_content_closed;
    std::function<void(const AdError&)> on_ad_full_screen_content_failed;

private:
    friend class PrimoAds;

    FullScreenAd(std::weak_ptr<PrimoAds*> network, AdFormat format, std::string unit_id, std::string response_info);
    void show_checked(RewardCallback on_reward, bool needs_reward);

    std::weak_ptr<PrimoAds*> network_;
    AdFormat format_;
    std::string unit_id_;
    std::string response_info_;
    bool shown_ = false;
    bool destroyed_ = false;
    /// From the show until its close event has been delivered.
    bool on_screen_ = false;
};

/// Whether the format pays a reward.
bool is_rewarded_format(AdFormat format);

}  // namespace platform
