/*
 * Decides what to show for each advert request and what to do when the first choice is not
 * available. A rewarded request stores its callbacks, tries the primary network, then the
 * secondary placement, and otherwise answers with failure and starts reloads. The stored callbacks
 * and rewarded_answered_ are shared with the notification handlers, so a request gets at most one
 * answer whichever network delivers it. Banners pair a view with a wanted status, which a load
 * that arrives later consults. ShowInterstitial, the banner shows and ShowAppOpenAd first ask
 * LumenConnection whether their kind of advert is switched on.
 */
#include <exception>

#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "platform/ads/primo_ads.h"
#include "platform/ads/secundo_ads.h"
#include "platform/device_services.h"

namespace game {

namespace {

// The market scheme opens an app's page in the Android store app; RateUs appends PackageName as
// the value of id.
constexpr const char* store_link_prefix = "market://details?id=";

}  // namespace

// Logs a std::exception instead of letting it reach the caller; other exception types pass
// through. State changed before the throw stays changed. A fail callback run inside the body is
// covered as well, so its exceptions also end in the log.
void MobAdsNetwork::guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        engine().log().info(error.what());
    }
}

platform::FullScreenAd::RewardCallback MobAdsNetwork::pay_reward() {
    // The reward may come before the advert closes; it answers whichever request came last.
    return [self = engine::Ref<MobAdsNetwork>(this)](const platform::Reward&) {
        // The callback holds a Ref rather than a bare this, so a reward that arrives after the
        // manager is gone does nothing.
        if (MobAdsNetwork* manager = self.get()) manager->answer_rewarded(true);
    };
}

void MobAdsNetwork::answer_rewarded(bool success) {
    if (rewarded_answered_) return;
    // Raised before the callback runs. If the callback makes a new request, that request lowers
    // the flag again and stays open; raising it afterwards would mark the new request as answered.
    rewarded_answered_ = true;
    // A copy: the callback may make a new request, which replaces the stored one.
    const Callback callback = success ? successAction : failAction;
    // A request may leave a callback empty; it then counts as answered and nothing is called.
    if (callback) callback();
}

// The last resort of both rewarded shows. The caller passes the loader of the format it tried
// first, so that a later request may find that advert ready.
void MobAdsNetwork::answer_no_rewarded_advert(void (MobAdsNetwork::*reload_primary)()) {
    answer_rewarded(false);
    (this->*reload_primary)();
    // Only here when the secondary placement has not loaded: load it, unless a load is under way.
    if (secundo().is_initialized() && !secundo_rewarded_.loading) LoadSecundoRewarded();
}

// The member pointer selects which switch is read. Without a live LumenConnection the answer is
// false, so the adverts that depend on it stay off.
bool MobAdsNetwork::switch_on(bool (LumenConnection::*state)() const) const {
    const LumenConnection* holder = LumenConnection::instance.get();
    return holder != nullptr && (holder->*state)();
}

void MobAdsNetwork::ShowRewardedAd(Callback Success, Callback Fail, std::string adLocation) {
    // Stored before any test: a later notification always answers the last request.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    rewardedAdLocation = std::move(adLocation);
    // Opens the new request. If the flag were still raised from the previous one, answer_rewarded
    // would drop this request's answer.
    rewarded_answered_ = false;
    guarded([this] {
        if (isRewardedAdLoaded && rewardedAd && rewardedAd->can_show_ad()) {
            rewardedAd->show(pay_reward());
            return;
        }
        if (RewardedInterstitialUsed) {
            // The parameters are taken by value, so the members are copied before the callee moves
            // the copies back into them. The callee also takes over the fallback to the secondary
            // placement.
            ShowRewardedInterstitialAd(successAction, failAction, rewardedAdLocation);
            return;
        }
        if (secundo_rewarded_ready()) {
            isAdClosed = true;
            show_secundo_placement(RewardedPlacementId);
            return;
        }
        answer_no_rewarded_advert(&MobAdsNetwork::CreateAndLoadRewardedAd);
    });
}

void MobAdsNetwork::ShowRewardedInterstitialAd(Callback Success, Callback Fail, std::string adLocation) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    rewardedAdLocation = std::move(adLocation);
    rewarded_answered_ = false;
    guarded([this] {
        if (isRewardedInterstitialAdLoaded && rewardedInterstitialAd && rewardedInterstitialAd->can_show_ad()) {
            rewardedInterstitialAd->show(pay_reward());
            return;
        }
        if (secundo_rewarded_ready()) {
            isAdClosed = true;
            show_secundo_placement(RewardedPlacementId);
            return;
        }
        answer_no_rewarded_advert(&MobAdsNetwork::CreateAndLoadRewardedInterstitialAd);
    });
}

void MobAdsNetwork::ShowInterstitial(std::string adLocation) {
    interstitialAdLocation = std::move(adLocation);
    if (!switch_on(&LumenConnection::ReturnInterstitialState)) return;
    guarded([this] {
        if (interstitial1 && interstitial1->can_show_ad()) {
            interstitial1->show();
            return;
        }
        if (secundo().is_initialized()) {
            isAdClosed = true;
            show_secundo_placement(InterstitialPlacementId);
        } else {
            LoadSecundoInterstitial();
        }
        // Reached only when the primary interstitial could not be shown, whichever branch ran
        // above, so that a later request may find one.
        RequestInterstitial1();
    });
}

void MobAdsNetwork::ShowSecundoInterstitial() {
    guarded([this] {
        if (!secundo().is_initialized()) return;
        isAdClosed = true;
        show_secundo_placement(InterstitialPlacementId);
    });
}

// Shared by the three banners, which differ only in the view, status, switch and loader they pass.
// With the switch off, neither the view nor the status changes.
void MobAdsNetwork::show_banner_view(BannerHandle& view, BannerStatus& status, bool (LumenConnection::*state)() const,
                                   void (MobAdsNetwork::*request)()) {
    if (!switch_on(state)) return;
    status = BannerStatus::Show;
    if (view) {
        view->show();
    } else {
        // The load shows it when it arrives, since the status is Show.
        (this->*request)();
    }
}

void MobAdsNetwork::hide_banner_view(const BannerHandle& view, BannerStatus& status) {
    // Set even without a view, so that a banner still being loaded is not shown when it arrives.
    status = BannerStatus::Hide;
    if (view) view->hide();
}

void MobAdsNetwork::remove_banner_view(BannerHandle& view) {
    guarded([&view] {
        if (!view) return;
        // Destroyed before the handle is emptied, since the call needs the handle. The empty
        // handle makes a second removal do nothing and makes the next show request a new banner.
        view->destroy();
        view.reset();
    });
}

void MobAdsNetwork::ShowBanner() {
    show_banner_view(bannerViewB1, statusBannerB1, &LumenConnection::ReturnBannerState, &MobAdsNetwork::RequestBannerB1);
}

void MobAdsNetwork::ShowBannerB2() {
    show_banner_view(bannerViewB2, statusBannerB2, &LumenConnection::ReturnBannerB2State,
                   &MobAdsNetwork::RequestBannerB2);
}

void MobAdsNetwork::ShowCustomBanner() {
    show_banner_view(customBannerView, statusCustomBanner, &LumenConnection::ReturnCustomBannerState,
                   &MobAdsNetwork::RequestCustomBanner);
}

void MobAdsNetwork::HideBanner() { hide_banner_view(bannerViewB1, statusBannerB1); }

void MobAdsNetwork::HideBannerB2() { hide_banner_view(bannerViewB2, statusBannerB2); }

void MobAdsNetwork::HideCustomBanner() { hide_banner_view(customBannerView, statusCustomBanner); }

void MobAdsNetwork::RemoveBanner() { remove_banner_view(bannerViewB1); }

void MobAdsNetwork::RemoveBannerB2() { remove_banner_view(bannerViewB2); }

void MobAdsNetwork::ShowAppOpenAd() {
    if (!switch_on(&LumenConnection::ReturnAppOpenState)) return;
    // The null test comes first because can_show_ad() is called through the handle. In all three
    // cases this call shows nothing and asks for a load instead.
    if (!appOpenAd || isAppOpenRunning || !appOpenAd->can_show_ad()) {
        LoadAppOpenAd();
        return;
    }
    isAppOpenRunning = true;
    appOpenAd->show();
}

void MobAdsNetwork::RateUs() { device().open_url(store_link_prefix + PackageName); }

}  // namespace game
