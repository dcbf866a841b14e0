/*
 * Loads the primary network's adverts and follows each one through its life. A request function
 * discards the advert it replaces, checks consent and asks the network for a new one; the answer
 * comes later, through a callback that does nothing if the manager has gone. Banners are shown or
 * hidden on arrival according to their status. The four full-screen formats share one path,
 * load_full_screen to on_full_screen_loaded to subscribe_full_screen_events, and a table entry per
 * format supplies what differs. Closing a full-screen advert requests its successor, so the cycle
 * starts again.
 */
#include <memory>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"
#include "platform/ads/primo_ads.h"

namespace game {

using platform::AdFormat;

/// How one full-screen format of the primary network loads and what its events say.
struct MobAdsNetwork::FullScreenFormat {
    // The manager's field for this format, kept as a pointer to member so that the shared load
    // path can store its result without knowing the format.
    AdHandle MobAdsNetwork::*handle;
    /// Set on a successful load, cleared on a failed one; null for app-open adverts.
    bool MobAdsNetwork::*loadedFlag;
    /// App-open loads that fail leave isAdRunning alone.
    bool clearsAdRunningOnLoadFailure;
    // The response text or error text is appended straight after the loaded and failed lines, so
    // those strings carry their own trailing separator.
    const char* loadedText;
    /// Whether the loaded line carries the network's response text.
    bool loadedTextHasResponse;
    const char* failedToLoadText;
    // A format pattern filled in when the event arrives: {0} is the amount in micros, unconverted,
    // and {1} the currency code. An amount of 5000 in USD logs "Interstitial ad paid 5000 USD."
    const char* paidText;
    const char* impressionText;
    const char* clickedText;
    const char* openedText;
    const char* failedToOpenText;
    /// isAdRunning, or isAppOpenRunning for app-open adverts.
    bool MobAdsNetwork::*runningFlag;
    /// App-open adverts set their flag before the opened line, the others after.
    bool flagBeforeOpenedText;
    void (MobAdsNetwork::*onClosed)();
};

// The entries are function-local statics, built on the first call and alive until the program
// ends. Event handlers rely on that, because they keep a plain pointer to their entry long after
// the load has returned.
const MobAdsNetwork::FullScreenFormat& MobAdsNetwork::Format(AdFormat format) {
    // Interstitials have no loaded flag either, so code that uses loadedFlag must test it for null
    // for this format as well as for app-open adverts.
    static const FullScreenFormat interstitial{
        &MobAdsNetwork::interstitial1,
        nullptr,
        true,
        "Interstitial ad1 loaded with response : ",
        false,
        "interstitial ad1 failed to load an ad with error : ",
        "Interstitial ad paid {0} {1}.",
        "Interstitial ad recorded an impression.",
        "Interstitial ad was clicked.",
        "Interstitial ad full screen content opened.",
        "Interstitial ad failed to open full screen content with error : ",
        &MobAdsNetwork::isAdRunning,
        false,
        &MobAdsNetwork::on_interstitial_closed};
    static const FullScreenFormat rewarded{
        &MobAdsNetwork::rewardedAd,
        &MobAdsNetwork::isRewardedAdLoaded,
        true,
        "Rewarded ad loaded with response : ",
        false,
        "Rewarded ad failed to load an ad with error : ",
        "Rewarded ad paid {0} {1}.",
        "Rewarded ad recorded an impression.",
        "Rewarded ad was clicked.",
        "Rewarded ad full screen content opened.",
        "Rewarded ad failed to open full screen content with error : ",
        &MobAdsNetwork::isAdRunning,
        false,
        &MobAdsNetwork::on_rewarded_closed};
    static const FullScreenFormat rewardedInterstitial{
        &MobAdsNetwork::rewardedInterstitialAd,
        &MobAdsNetwork::isRewardedInterstitialAdLoaded,
        true,
        "Rewarded interstitial ad loaded with response : ",
        true,
        "rewarded interstitial ad failed to load an ad with error : ",
        "Rewarded interstitial ad paid {0} {1}.",
        "Rewarded interstitial ad recorded an impression.",
        "Rewarded interstitial ad was clicked.",
        "Rewarded interstitial ad full screen content opened.",
        "Rewarded interstitial ad failed to open full screen content with error : ",
        &MobAdsNetwork::isAdRunning,
        false,
        &MobAdsNetwork::on_rewarded_interstitial_closed};
    // App-open adverts have a running flag of their own, so neither opening nor failing to open
    // one changes isAdRunning; on_app_pause tests the two separately.
    static const FullScreenFormat appOpen{
        &MobAdsNetwork::appOpenAd,
        nullptr,
        false,
        "App open ad loaded with response : ",
        true,
        "app open ad failed to load an ad with error : ",
        "App open ad paid {0} {1}.",
        "App open ad recorded an impression.",
        "App open ad was clicked.",
        "App open ad full screen content opened.",
        "App open ad failed to open full screen content with error : ",
        &MobAdsNetwork::isAppOpenRunning,
        true,
        &MobAdsNetwork::on_app_open_closed};
    switch (format) {
        case AdFormat::interstitial: return interstitial;
        case AdFormat::rewarded: return rewarded;
        case AdFormat::rewarded_interstitial: return rewardedInterstitial;
        case AdFormat::app_open:
        case AdFormat::banner: break;
    }
    // Banners have no entry and would get the app-open one; the loads here pass only the four
    // full-screen formats.
    return appOpen;
}

namespace {

platform::AdSize BannerSize(AdSizes size) {
    return size == AdSizes::SmartBanner ? platform::AdSize::smart_banner : platform::AdSize::banner;
}

}  // namespace

// The view parameter is the manager's own field, so the steps below replace the banner in place.
// The old view goes before consent is checked: without consent the field ends up null and no
// banner is left.
void MobAdsNetwork::create_banner_view(BannerHandle& view, const std::string& unitId, platform::AdSize size,
                                     platform::AdPosition position, void (MobAdsNetwork::*onLoaded)()) {
    if (view) {
        view->destroy();
        view.reset();
    }
    if (!ads_may_be_requested()) return;
    view = primo().create_banner_view(unitId, size, position);
    // The handler is attached before load is called, so that it is in place whenever the result
    // arrives.
    view->on_banner_ad_loaded = [self = engine::Ref<MobAdsNetwork>(this), onLoaded] {
        if (MobAdsNetwork* manager = self.get()) (manager->*onLoaded)();
    };
    view->load(CreateAdRequest());
}

void MobAdsNetwork::RequestBannerB1() {
    create_banner_view(bannerViewB1, Primo_BannerB1, BannerSize(bannerTypeB1), bannerPositionB1,
                     &MobAdsNetwork::on_banner_b1_loaded);
}

void MobAdsNetwork::RequestBannerB2() {
    create_banner_view(bannerViewB2, Primo_BannerB2, BannerSize(bannerTypeB2), bannerPositionB2,
                     &MobAdsNetwork::on_banner_b2_loaded);
}

void MobAdsNetwork::RequestCustomBanner() {
    create_banner_view(customBannerView, Primo_CustomBanner, platform::AdSize::medium_rectangle, customBannerPosition,
                     &MobAdsNetwork::on_custom_banner_loaded);
}

// The status is read when the banner arrives, not when it was requested, so a change made during
// the load still decides whether it appears.
void MobAdsNetwork::on_banner_b1_loaded() {
    if (statusBannerB1 == BannerStatus::Hide) {
        if (bannerViewB1) bannerViewB1->hide();
    } else {
        ShowBanner();
    }
}

void MobAdsNetwork::on_banner_b2_loaded() {
    if (statusBannerB2 == BannerStatus::Hide) {
        if (bannerViewB2) bannerViewB2->hide();
    } else {
        ShowBannerB2();
    }
}

void MobAdsNetwork::on_custom_banner_loaded() {
    if (statusCustomBanner == BannerStatus::Hide) {
        if (customBannerView) customBannerView->hide();
    } else {
        ShowCustomBanner();
    }
    // Set after the branch above, so ShowCustomBanner runs while the flag still has its earlier
    // value, which is false on the first load.
    isCustomBannerLoaded = true;
}

void MobAdsNetwork::RequestInterstitial1() { load_full_screen(AdFormat::interstitial, interstitial1, Primo_Interstitial1); }

void MobAdsNetwork::CreateAndLoadRewardedAd() { load_full_screen(AdFormat::rewarded, rewardedAd, Primo_Rewarded); }

void MobAdsNetwork::CreateAndLoadRewardedInterstitialAd() {
    load_full_screen(AdFormat::rewarded_interstitial, rewardedInterstitialAd, Primo_RewardedInterstitial);
}

void MobAdsNetwork::LoadAppOpenAd() { load_full_screen(AdFormat::app_open, appOpenAd, PrimoAppOpen); }

// The handle is empty from here until a load succeeds, so users of the field must expect null. As
// with banners, the old advert is dropped even when consent then stops the new request.
void MobAdsNetwork::load_full_screen(AdFormat format, AdHandle& handle, const std::string& unitId) {
    if (handle) {
        handle->destroy();
        handle.reset();
    }
    if (!ads_may_be_requested()) return;
    // The callback captures the format rather than the handle reference and finds the field again
    // through Format. The error pointer it passes on points into its own argument and is valid
    // only during that call.
    primo().load(format, unitId, CreateAdRequest(),
                 [self = engine::Ref<MobAdsNetwork>(this), format](AdHandle ad, std::optional<platform::AdError> error) {
                     if (MobAdsNetwork* manager = self.get()) {
                         manager->on_full_screen_loaded(format, ad, error ? &*error : nullptr);
                     }
                 });
}

void MobAdsNetwork::on_full_screen_loaded(AdFormat format, const AdHandle& ad, const platform::AdError* error) {
    const FullScreenFormat& texts = Format(format);
    // Success needs both no error and an advert. A null advert without an error also counts as a
    // failure and is logged with an empty reason.
    if (error != nullptr || !ad) {
        if (texts.clearsAdRunningOnLoadFailure) isAdRunning = false;
        engine().log().error(std::string(texts.failedToLoadText) + (error != nullptr ? error->text() : std::string()));
        if (texts.loadedFlag != nullptr) this->*texts.loadedFlag = false;
        return;
    }
    engine().log().info(std::string(texts.loadedText) + (texts.loadedTextHasResponse ? ad->response_info() : ""));
    this->*texts.handle = ad;
    if (texts.loadedFlag != nullptr) this->*texts.loadedFlag = true;
    subscribe_full_screen_events(ad, texts);
}

// The handlers belong to the advert, so they capture the manager's reference and the table entry
// but not the advert: a shared handle to it stored inside itself would keep it alive for good.
void MobAdsNetwork::subscribe_full_screen_events(const AdHandle& ad, const FullScreenFormat& format) {
    const engine::Ref<MobAdsNetwork> self(this);
    const FullScreenFormat* texts = &format;
    ad->on_ad_paid = [self, texts](const platform::AdValue& value) {
        if (MobAdsNetwork* manager = self.get()) {
            // The pattern is chosen at run time, so fmt cannot check it when compiling; a
            // malformed pattern in the table would throw here when the event arrives.
            manager->engine().log().info(fmt::format(fmt::runtime(texts->paidText), value.value_micros,
                                                     value.currency_code));
        }
    };
    ad->on_ad_impression_recorded = [self, texts] {
        if (MobAdsNetwork* manager = self.get()) manager->engine().log().info(texts->impressionText);
    };
    ad->on_ad_clicked = [self, texts] {
        if (MobAdsNetwork* manager = self.get()) manager->engine().log().info(texts->clickedText);
    };
    ad->on_ad_full_screen_content_opened = [self, texts] {
        MobAdsNetwork* manager = self.get();
        if (manager == nullptr) return;
        if (texts->flagBeforeOpenedText) {
            manager->*texts->runningFlag = true;
            manager->engine().log().info(texts->openedText);
        } else {
            manager->engine().log().info(texts->openedText);
            manager->*texts->runningFlag = true;
        }
    };
    // A network may repeat a close; the advert closed once, so it reloads and reports once.
    ad->on_ad_full_screen_content_closed = [self, texts, closed = std::make_shared<bool>(false)] {
        MobAdsNetwork* manager = self.get();
        // Copies of this handler share the one flag, and it is set before onClosed runs, so a
        // second close returns here even if it comes during the reload. Keep onClosed as the last
        // step: it drops the manager's handle to the advert that owns this handler, and the
        // captures may not outlive that.
        if (manager == nullptr || *closed) return;
        *closed = true;
        (manager->*texts->onClosed)();
    };
    // A failed opening does not go through onClosed: no advert event is sent, and isAdClosed stays
    // as it was, so this failure does not use up the next return to the foreground.
    ad->on_ad_full_screen_content_failed = [self, texts](const platform::AdError& error) {
        MobAdsNetwork* manager = self.get();
        if (manager == nullptr) return;
        manager->*texts->runningFlag = false;
        manager->engine().log().error(texts->failedToOpenText + error.text());
    };
}

void MobAdsNetwork::on_interstitial_closed() {
    engine().log().info("Interstitial ad full screen content closed.");
    RequestInterstitial1();
    // Both flags matter to on_app_pause. While isAdRunning is true it returns early and would not
    // consume isAdClosed; with it false, the next return to the foreground clears isAdClosed and
    // shows nothing, and the one after may show an app-open advert.
    isAdRunning = false;
    isAdClosed = true;
    send_advert_event(platform::AdEventType::interstitial, interstitialAdLocation, "0", "Primo");
}

// Closing runs neither successAction nor failAction; the reward has its own callback, made by
// pay_reward.
void MobAdsNetwork::on_rewarded_closed() {
    CreateAndLoadRewardedAd();
    engine().log().info("Rewarded ad full screen content closed.");
    isAdRunning = false;
    isAdClosed = true;
    send_advert_event(platform::AdEventType::reward, rewardedAdLocation, "Rewarded", "Primo");
}

// Shares rewardedAdLocation and the reward event type with the plain rewarded advert; only the
// identifier tells the two apart in the reports.
void MobAdsNetwork::on_rewarded_interstitial_closed() {
    CreateAndLoadRewardedInterstitialAd();
    engine().log().info("Rewarded interstitial ad full screen content closed.");
    isAdRunning = false;
    isAdClosed = true;
    send_advert_event(platform::AdEventType::reward, rewardedAdLocation, "RewardedInterstitial", "Primo");
}

// Unlike the other formats, this one leaves isAdClosed alone and reports through LumenAnalytics
// instead of send_advert_event; with no LumenAnalytics instance the report is skipped, but the
// reload has already been requested.
void MobAdsNetwork::on_app_open_closed() {
    isAppOpenRunning = false;
    engine().log().info("App open ad full screen content closed.");
    LoadAppOpenAd();
    if (LumenAnalytics* analytics = LumenAnalytics::instance.get()) analytics->PrimoOpenAppShown();
}

}  // namespace game
