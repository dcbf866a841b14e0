#include "game/ads/mob_ads_network.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/ads/mob_ads_secundo_relay.h"
#include "game/prefs.h"
#include "game/scene_table.h"
#include "platform/ads/primo_ads.h"
#include "platform/ads/secundo_ads.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/device_services.h"

namespace game {

namespace {

/// Real seconds from the first initialisation to the start-up app-open advert,
/// and from it to the main menu: time for the first loads to arrive.
constexpr double app_open_delay = 4.0;
constexpr double main_menu_delay = 1.5;

}  // namespace

MobAdsNetwork::MobAdsNetwork() : secundoListener_(std::make_shared<MobAdsSecundoRelay>(*this)) {}

MobAdsNetwork::~MobAdsNetwork() = default;

void MobAdsNetwork::on_create() {
    object().set_persistent(true);
    if (instance) {
        world().destroy(object());
        return;
    }
    instance = this;
}

void MobAdsNetwork::on_start() {
    // A duplicate waiting for the end of the frame to go must not start the networks.
    if (instance.get() != this) return;
    ConsentController* consent = _consentController.get();
    if (!consent) {
        // Without the object that asks, nobody has agreed to anything: no adverts this run.
        engine().log().error("The ad manager has no consent controller; starting without adverts");
        start_routine(LoadSceneWithoutAds());
        return;
    }
    // Consent given in an earlier run lets the networks start while the consent information updates.
    if (consent->CanRequestAds()) InitializeAds();
    consent->GatherConsent([self = engine::Ref<MobAdsNetwork>(this)](const std::optional<std::string>& error) {
        if (MobAdsNetwork* manager = self.get()) manager->OnConsentGathered(error);
    });
}

void MobAdsNetwork::OnConsentGathered(const std::optional<std::string>& error) {
    if (error) {
        engine().log().error("Failed to gather consent with error: " + *error);
        preferences(engine()).set_int(keys::Consent, 0);
    } else {
        engine().log().info("Consent updated");
    }
    ConsentController* consent = _consentController.get();
    if (consent && consent->CanRequestAds()) {
        InitializeAds();
    } else {
        start_routine(LoadSceneWithoutAds());
    }
}

void MobAdsNetwork::on_destroy() { secundoListener_.reset(); }

void MobAdsNetwork::on_app_pause(bool paused) {
    if (paused || !AppOpenRequiredOnAppPause || isAdRunning) return;
    if (isAdClosed) {
        // The return from a full-screen advert, or from the secondary network's: no app-open advert on top.
        isAdClosed = false;
        return;
    }
    if (!isAppOpenRunning) ShowAppOpenAd();
}

void MobAdsNetwork::InitializeAds() {
    if (!initialized) {
        if (device().internet_reachable()) {
            platform::PrimoAds& network = primo();
            network.set_raise_ad_events_on_main_thread(true);
            network.initialize([self = engine::Ref<MobAdsNetwork>(this),
                                &network](const platform::InitializationStatus& status) {
                // This runs on the network's thread: hand everything to the main thread untouched.
                network.run_on_main_thread([self, status] {
                    if (MobAdsNetwork* manager = self.get()) manager->InitComplete(status);
                });
            });
            _gameId = SecundoIdAndroid;
            platform::SecundoAds& secondary = secundo();
            if (!secondary.is_initialized() && secondary.is_supported()) {
                secondary.initialize(_gameId, TestMode, secundoListener_);
            }
        } else {
            start_routine(InitializeWithTimeDelay());
        }
    }
    if (!sceneLoadFirstTimeOnly) {
        sceneLoadFirstTimeOnly = true;
        start_routine(LoadMainMenu());
    }
}

engine::Routine MobAdsNetwork::InitializeWithTimeDelay() {
    // At most one retry waits at a time.
    if (initializedCalled) co_return;
    initializedCalled = true;
    co_await engine::wait_real_seconds(retry_delay_real_seconds);
    initializedCalled = false;
    InitializeAds();
}

engine::Routine MobAdsNetwork::LoadMainMenu() {
    co_await engine::wait_real_seconds(app_open_delay);
    ShowAppOpenAd();
    co_await engine::wait_real_seconds(main_menu_delay);
    engine().scenes().load(scenes::MainMenu.build_index);
}

engine::Routine MobAdsNetwork::LoadSceneWithoutAds() {
    co_await engine::wait_real_seconds(main_menu_delay);
    if (opensMainMenuAtStartUp) engine().scenes().load(scenes::MainMenu.build_index);
}

void MobAdsNetwork::InitComplete(const platform::InitializationStatus& /*status*/) {
    // InitializeAds may run twice before the network answers, and each call gets its own
    // answer: the loads start once, or the second set would throw away the first.
    if (initialized) return;
    initialized = true;
    RequestBannerB1();
    if (DualBannerUsed) RequestBannerB2();
    RequestCustomBanner();
    RequestInterstitial1();
    CreateAndLoadRewardedAd();
    CreateAndLoadRewardedInterstitialAd();
    LoadAppOpenAd();
}

bool MobAdsNetwork::ads_may_be_requested() {
    const ConsentController* consent = _consentController.get();
    if (consent && consent->CanRequestAds()) return true;
    engine().log().info("No advert is asked for without consent");
    return false;
}

platform::PrimoAds& MobAdsNetwork::primo() {
    return engine().require<platform::PrimoAds>();
}

platform::SecundoAds& MobAdsNetwork::secundo() {
    return engine().require<platform::SecundoAds>();
}

platform::DeviceServices& MobAdsNetwork::device() {
    return engine().require<platform::DeviceServices>();
}

platform::AnalyticsSdk& MobAdsNetwork::analytics() {
    return engine().require<platform::AnalyticsSdk>();
}

void MobAdsNetwork::send_advert_event(platform::AdEventType type, const std::string& location, const char* identifier,
                                    const char* provider) {
    analytics().ad_event(type, location, identifier, provider);
}

}  // namespace game
