#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/mob_ads_secundo_relay.h"
#include "platform/ads/secundo_ads.h"

namespace game {

void MobAdsNetwork::LoadSecundoInterstitial() { secundo().load(InterstitialPlacementId, secundoListener_); }

void MobAdsNetwork::LoadSecundoRewarded() { secundo().load(RewardedPlacementId, secundoListener_); }

void MobAdsNetwork::ShowSecundoPlacement(const std::string& placementId) {
    secundo().show(placementId, secundoListener_);
}

void MobAdsNetwork::OnInitializationComplete() {
    LoadSecundoInterstitial();
    LoadSecundoRewarded();
    engine().log().info("SecundoAds OnInitializationComplete");
}

void MobAdsNetwork::OnInitializationFailed(const std::string& /*message*/) {
    engine().log().error("SecundoAds OnInitializationFailed");
}

void MobAdsNetwork::OnSecundoAdsAdLoaded(const std::string& /*placementId*/) {
    engine().log().info("SecundoAds OnSecundoAdsAdLoaded");
}

void MobAdsNetwork::OnSecundoAdsFailedToLoad(const std::string& /*placementId*/, const std::string& /*message*/) {
    engine().log().error("SecundoAds OnSecundoAdsFailedToLoad");
}

void MobAdsNetwork::OnSecundoAdsShowFailure(const std::string& /*placementId*/, const std::string& /*message*/) {
    engine().log().error("SecundoAds OnSecundoAdsShowFailure");
    isAdRunning = false;
}

void MobAdsNetwork::OnSecundoAdsShowStart(const std::string& /*placementId*/) {
    engine().log().info("SecundoAds OnSecundoAdsShowStart");
    isAdRunning = true;
}

void MobAdsNetwork::OnSecundoAdsShowClick(const std::string& /*placementId*/) {
    engine().log().info("SecundoAds OnSecundoAdsShowClick");
}

void MobAdsNetwork::OnSecundoAdsShowComplete(const std::string& placementId) {
    // Skipped or watched to the end, a rewarded placement's show pays.
    if (placementId == InterstitialPlacementId) {
        LoadSecundoInterstitial();
        SendAdvertEvent(platform::AdEventType::interstitial, interstitialAdLocation, "0", "Secundo");
    } else if (placementId == RewardedPlacementId) {
        if (successAction) successAction();
        LoadSecundoRewarded();
        SendAdvertEvent(platform::AdEventType::reward, rewardedAdLocation, "0", "Secundo");
    }
    isAdRunning = false;
    isAdClosed = true;
    engine().log().info("SecundoAds OnSecundoAdsShowComplete");
}

void MobAdsSecundoRelay::on_initialization_complete() { manager_.OnInitializationComplete(); }

void MobAdsSecundoRelay::on_initialization_failed(platform::SecundoInitializationError /*error*/,
                                                  const std::string& message) {
    manager_.OnInitializationFailed(message);
}

void MobAdsSecundoRelay::on_ads_ad_loaded(const std::string& placement_id) {
    manager_.OnSecundoAdsAdLoaded(placement_id);
}

void MobAdsSecundoRelay::on_ads_failed_to_load(const std::string& placement_id, platform::SecundoLoadError /*error*/,
                                               const std::string& message) {
    manager_.OnSecundoAdsFailedToLoad(placement_id, message);
}

void MobAdsSecundoRelay::on_ads_show_failure(const std::string& placement_id, platform::SecundoShowError /*error*/,
                                             const std::string& message) {
    manager_.OnSecundoAdsShowFailure(placement_id, message);
}

void MobAdsSecundoRelay::on_ads_show_start(const std::string& placement_id) {
    manager_.OnSecundoAdsShowStart(placement_id);
}

void MobAdsSecundoRelay::on_ads_show_click(const std::string& placement_id) {
    manager_.OnSecundoAdsShowClick(placement_id);
}

void MobAdsSecundoRelay::on_ads_show_complete(const std::string& placement_id,
                                              platform::SecundoShowCompletionState /*state*/) {
    manager_.OnSecundoAdsShowComplete(placement_id);
}

}  // namespace game
