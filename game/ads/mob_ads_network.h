#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/ads/consent_controller.h"
#include "game/ads/lumen_connection.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/analytics/analytics_event.h"

namespace platform {
class AnalyticsSdk;
class DeviceServices;
class PrimoAds;
class SecundoAds;
}  // namespace platform

namespace game {

class MobAdsSecundoRelay;

enum class AdSizes { Banner = 0, SmartBanner = 1 };
enum class BannerStatus { Show = 0, Hide = 1 };

/// The game's ad manager: one persistent behaviour of the start-up scene that
/// every scene reaches through `instance`. It drives the primary network (two
/// standard banners, a medium-rectangle banner, interstitials, rewarded and
/// rewarded-interstitial adverts, app-open adverts) and the secondary network
/// (one interstitial and one rewarded placement), and reports every shown
/// advert to the analytics library. Main thread only: the networks deliver
/// their notifications there.
class MobAdsNetwork : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    using AdHandle = std::shared_ptr<platform::FullScreenAd>;
    using BannerHandle = std::shared_ptr<platform::BannerView>;

    static inline engine::Ref<MobAdsNetwork> instance;

    AdHandle interstitial1;
    BannerHandle bannerViewB1;
    BannerHandle bannerViewB2;
    BannerHandle customBannerView;
    AdHandle rewardedAd;
    AdHandle rewardedInterstitialAd;
    AdHandle appOpenAd;
    engine::Ref<ConsentController> _consentController;
    /// The app's store package name, for RateUs.
    std::string PackageName;
    /// The primary network reported that it finished initialising.
    bool initialized = false;
    /// A delayed initialisation retry is pending.
    bool initializedCalled = false;
    /// Load the second standard banner too.
    bool DualBannerUsed = false;
    AdSizes bannerTypeB1 = AdSizes::Banner;
    AdSizes bannerTypeB2 = AdSizes::Banner;
    platform::AdPosition bannerPositionB1 = platform::AdPosition::top;
    platform::AdPosition bannerPositionB2 = platform::AdPosition::top;
    /// Whether each banner should be on screen when it loads.
    BannerStatus statusBannerB1 = BannerStatus::Show;
    BannerStatus statusBannerB2 = BannerStatus::Show;
    std::string Primo_BannerB1 = platform::primo_sample_unit::banner;
    std::string Primo_BannerB2 = platform::primo_sample_unit::banner;
    platform::AdPosition customBannerPosition = platform::AdPosition::top;
    BannerStatus statusCustomBanner = BannerStatus::Show;
    std::string Primo_CustomBanner = platform::primo_sample_unit::banner;
    std::string Primo_Interstitial1 = platform::primo_sample_unit::interstitial;
    std::string Primo_Rewarded = platform::primo_sample_unit::rewarded;
    /// Serve rewarded requests with the rewarded interstitial.
    bool RewardedInterstitialUsed = false;
    std::string Primo_RewardedInterstitial = platform::primo_sample_unit::rewarded_interstitial;
    /// Show an app-open advert when the app returns to the foreground.
    bool AppOpenRequiredOnAppPause = false;
    std::string PrimoAppOpen = platform::primo_sample_unit::app_open;
    /// Passed to the secondary network when it is initialised.
    bool TestMode = false;
    std::string SecundoIdAndroid;
    std::string SecundoIdIOS;
    /// The secondary network's game identifier in use.
    std::string _gameId;
    std::string InterstitialPlacementId = "Interstitial_Android";
    std::string RewardedPlacementId = "Rewarded_Android";
    /// Location text of the last interstitial and rewarded requests.
    std::string interstitialAdLocation;
    std::string rewardedAdLocation;
    /// A full-screen advert is on screen.
    bool isAdRunning = false;
    /// A full-screen advert has just closed or was handed to the secondary
    /// network; the next return to the foreground consumes it.
    bool isAdClosed = false;
    bool isAppOpenRunning = false;
    /// The start-up routine that opens the main menu has been started.
    bool sceneLoadFirstTimeOnly = false;
    /// The start-up ends by loading the main menu. A run that opens its first
    /// scene directly (nocturne --level N) clears it, with sceneLoadFirstTimeOnly
    /// set, and stays in that scene whatever consent gathering finds.
    bool opensMainMenuAtStartUp = true;
    static inline std::vector<std::string> TestDeviceIds;
    bool isCustomBannerLoaded = false;
    bool isRewardedAdLoaded = false;
    bool isRewardedInterstitialAdLoaded = false;
    /// The callbacks of the last rewarded request; nothing clears them, and at
    /// most one of them runs, once, for each request.
    Callback successAction;
    Callback failAction;

    /// Real seconds between retries: of the start-up while the device is
    /// offline, and of a secondary placement whose load failed.
    static constexpr double retry_delay_real_seconds = 5.0;

    MobAdsNetwork();
    ~MobAdsNetwork() override;

    void on_create() override;
    void on_start() override;
    void on_app_pause(bool paused) override;
    void on_destroy() override;

    // Shows and hides, called by every scene.
    void ShowRewardedAd(Callback Success, Callback Fail, std::string adLocation);
    void ShowRewardedInterstitialAd(Callback Success, Callback Fail, std::string adLocation);
    void ShowInterstitial(std::string adLocation);
    void ShowSecundoInterstitial();
    void ShowBanner();
    void ShowBannerB2();
    void ShowCustomBanner();
    void HideBanner();
    void HideBannerB2();
    void HideCustomBanner();
    void RemoveBanner();
    void RemoveBannerB2();
    void ShowAppOpenAd();
    void RateUs();

    // Start-up.
    /// The consent step's completion: starts the networks when consent allows
    /// adverts, otherwise opens the main menu without them.
    void OnConsentGathered(const std::optional<std::string>& error);
    void InitializeAds();
    engine::Routine InitializeWithTimeDelay();
    engine::Routine LoadMainMenu();
    engine::Routine LoadSceneWithoutAds();
    /// What the primary network's initialisation callback hands to the main
    /// thread (the callback itself arrives on the network's thread): the first loads.
    void InitComplete(const platform::InitializationStatus& status);

    // Loads; each returns at once and its result arrives later.
    void RequestBannerB1();
    void RequestBannerB2();
    void RequestCustomBanner();
    void RequestInterstitial1();
    void CreateAndLoadRewardedAd();
    void CreateAndLoadRewardedInterstitialAd();
    void LoadAppOpenAd();
    void LoadSecundoInterstitial();
    void LoadSecundoRewarded();
    platform::AdRequest CreateAdRequest() const { return {}; }

    // The secondary network's notifications.
    void OnInitializationComplete();
    void OnInitializationFailed(const std::string& message);
    void OnSecundoAdsAdLoaded(const std::string& placementId);
    void OnSecundoAdsFailedToLoad(const std::string& placementId, const std::string& message);
    void OnSecundoAdsShowFailure(const std::string& placementId, const std::string& message);
    void OnSecundoAdsShowStart(const std::string& placementId);
    void OnSecundoAdsShowClick(const std::string& placementId);
    void OnSecundoAdsShowComplete(const std::string& placementId);

private:
    struct FullScreenFormat;
    static const FullScreenFormat& Format(platform::AdFormat format);

    platform::PrimoAds& primo();
    platform::SecundoAds& secundo();
    platform::DeviceServices& device();
    platform::AnalyticsSdk& analytics();

    /// Switch of one format; off when there is no switch holder.
    bool switch_on(bool (LumenConnection::*state)() const) const;
    /// Consent lets adverts be asked for; every load checks it, so a player who
    /// refused is sent none, whatever a scene asks for later in the run.
    bool ads_may_be_requested();
    void show_banner_view(BannerHandle& view, BannerStatus& status, bool (LumenConnection::*state)() const,
                        void (MobAdsNetwork::*request)());
    void hide_banner_view(const BannerHandle& view, BannerStatus& status);
    void remove_banner_view(BannerHandle& view);
    /// Runs the request body, logging any error the networks raise.
    void guarded(const std::function<void()>& body);
    void show_secundo_placement(const std::string& placementId);
    /// The reward callback of a primary rewarded show: runs successAction.
    platform::FullScreenAd::RewardCallback pay_reward();
    /// Runs successAction or failAction unless this request has had its answer:
    /// a network may repeat a reward or a completion, and an offer pays once.
    void answer_rewarded(bool success);

    void create_banner_view(BannerHandle& view, const std::string& unitId, platform::AdSize size,
                          platform::AdPosition position, void (MobAdsNetwork::*onLoaded)());
    void on_banner_b1_loaded();
    void on_banner_b2_loaded();
    void on_custom_banner_loaded();
    void load_full_screen(platform::AdFormat format, AdHandle& handle, const std::string& unitId);
    void on_full_screen_loaded(platform::AdFormat format, const AdHandle& ad, const platform::AdError* error);
    void subscribe_full_screen_events(const AdHandle& ad, const FullScreenFormat& format);
    void on_interstitial_closed();
    void on_rewarded_closed();
    void on_rewarded_interstitial_closed();
    void on_app_open_closed();
    void send_advert_event(platform::AdEventType type, const std::string& location, const char* identifier,
                         const char* provider);

    /// One placement of the secondary network, as its notifications tell it.
    struct SecundoPlacement {
        bool loaded = false;
        bool loading = false;
        bool retry_pending = false;
        /// Shows asked for and not yet completed or failed: a completion beyond them is a repeat.
        int shows_under_way = 0;
    };
    /// The interstitial or rewarded placement of that identifier, or null.
    SecundoPlacement* secundo_placement(const std::string& placementId);
    void load_secundo_placement(const std::string& placementId);
    /// A failed load comes again after the retry delay, while the network is initialised.
    engine::Routine retry_secundo_load(std::string placementId);
    /// The rewarded placement can be shown now: the network is ready and the placement loaded.
    bool secundo_rewarded_ready();
    /// Neither network has a rewarded advert: the failure callback, then fresh loads on both.
    void answer_no_rewarded_advert(void (MobAdsNetwork::*reload_primary)());

    /// Hears the secondary network for this manager; the network holds it weakly.
    std::shared_ptr<MobAdsSecundoRelay> secundoListener_;
    /// The last rewarded request has run one of its callbacks.
    bool rewarded_answered_ = false;
    SecundoPlacement secundo_interstitial_;
    SecundoPlacement secundo_rewarded_;
};

}  // namespace game
