/*
 * Decides whether an advert may be shown and hands the show to the network. Both show() overloads
 * meet in show_checked(), which throws on misuse; a second show is let through, because present()
 * reports that one as an event.
 */
#include "platform/ads/full_screen_ad.h"

#include <fmt/format.h>

#include "platform/ads/primo_ads.h"

namespace platform {

bool is_rewarded_format(AdFormat format) {
    return format == AdFormat::rewarded || format == AdFormat::rewarded_interstitial;
}

FullScreenAd::FullScreenAd(std::weak_ptr<PrimoAds*> network, AdFormat format, std::string unit_id,
                           std::string response_info)
    : network_(std::move(network)),
      format_(format),
      unit_id_(std::move(unit_id)),
      response_info_(std::move(response_info)) {}

bool FullScreenAd::can_show_ad() const { return !destroyed_ && !shown_ && !network_.expired(); }

void FullScreenAd::show() { show_checked(nullptr, false); }

void FullScreenAd::show(RewardCallback on_reward) { show_checked(std::move(on_reward), true); }

void FullScreenAd::show_checked(RewardCallback on_reward, bool needs_reward) {
    const std::string_view format = ad_format_name(format_);
    if (destroyed_) throw AdSdkError(fmt::format("show called on a destroyed {} advert", format));
    // Catches both mismatches: a rewarded advert shown without a callback, and an interstitial or
    // app-open advert shown with one.
    if (needs_reward != is_rewarded_format(format_)) {
        throw AdSdkError(needs_reward ? fmt::format("a {} advert pays no reward", format)
                                      : fmt::format("a {} advert needs a reward callback", format));
    }
    // An empty std::function passes the format check but would throw std::bad_function_call when
    // the reward is due.
    if (needs_reward && !on_reward) throw AdSdkError(fmt::format("a {} advert needs a reward callback", format));
    const std::shared_ptr<PrimoAds*> network = network_.lock();
    if (!network) throw AdSdkError("the primary ad network has shut down");
    (*network)->present(shared_from_this(), std::move(on_reward));
}

}  // namespace platform
