/*
 * Keeps the interstitial and rewarded placements of the secondary network going through load,
 * show, completion and reload. The relay methods at the end forward the network's callbacks to the
 * handlers above them, which update each placement's loaded and loading flags, its retry mark and
 * its count of shows under way. The load, retry and show methods work on the same record, so a
 * change to one flag has to be checked against all of them. A failed load starts a delayed retry,
 * and a completed show pays if it was rewarded, then loads the placement again.
 */
#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/mob_ads_secundo_relay.h"
#include "platform/ads/secundo_ads.h"

namespace game {

void MobAdsNetwork::LoadSecundoInterstitial() { load_secundo_placement(InterstitialPlacementId); }

void MobAdsNetwork::LoadSecundoRewarded() { load_secundo_placement(RewardedPlacementId); }

// Returns a pointer to this object's own record, so the caller must not delete it. An id that
// matches neither placement gives null, and callers test for that before touching a flag.
MobAdsNetwork::SecundoPlacement* MobAdsNetwork::secundo_placement(const std::string& placementId) {
    if (placementId == InterstitialPlacementId) return &secundo_interstitial_;
    if (placementId == RewardedPlacementId) return &secundo_rewarded_;
    return nullptr;
}

void MobAdsNetwork::load_secundo_placement(const std::string& placementId) {
    // Leaves before loading is raised. Otherwise the flag would stay up with no load under way to
    // lower it, and the retry would be skipped.
    if (!ads_may_be_requested()) return;
    // Raised before the call into the network, so that an answer arriving during load() is not
    // overwritten by a late true.
    if (SecundoPlacement* placement = secundo_placement(placementId)) placement->loading = true;
    secundo().load(placementId, secundoListener_);
}

// The id is taken by value because the routine goes on after its caller has returned; a reference
// could dangle across the wait.
engine::Routine MobAdsNetwork::retry_secundo_load(std::string placementId) {
    co_await engine::wait_real_seconds(retry_delay_real_seconds);
    SecundoPlacement* placement = secundo_placement(placementId);
    if (placement == nullptr) co_return;
    // Lowered before the load, so that if this attempt fails too, OnSecundoAdsFailedToLoad can
    // start the next retry.
    placement->retry_pending = false;
    // A request may have loaded it again in the meantime.
    if (!placement->loaded && !placement->loading) load_secundo_placement(placementId);
}

bool MobAdsNetwork::secundo_rewarded_ready() { return secundo().is_initialized() && secundo_rewarded_.loaded; }

void MobAdsNetwork::show_secundo_placement(const std::string& placementId) {
    // Counted before the call, because OnSecundoAdsShowComplete takes a count of zero for a
    // repeated completion and would drop the reward.
    if (SecundoPlacement* placement = secundo_placement(placementId)) ++placement->shows_under_way;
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

void MobAdsNetwork::OnSecundoAdsAdLoaded(const std::string& placementId) {
    engine().log().info("SecundoAds OnSecundoAdsAdLoaded");
    if (SecundoPlacement* placement = secundo_placement(placementId)) {
        // A retry may still be waiting at this point. It will find loaded set, lower its own mark
        // and request nothing.
        placement->loaded = true;
        placement->loading = false;
    }
}

void MobAdsNetwork::OnSecundoAdsFailedToLoad(const std::string& placementId, const std::string& /*message*/) {
    engine().log().error("SecundoAds OnSecundoAdsFailedToLoad");
    SecundoPlacement* placement = secundo_placement(placementId);
    if (placement == nullptr) return;
    placement->loaded = false;
    placement->loading = false;
    // Without a retry one empty answer would leave the placement out for the rest of the run.
    if (!placement->retry_pending && secundo().is_initialized()) {
        // Raised before the routine starts, so failures that arrive during the wait do not add
        // more routines: two failures within one delay lead to one retry.
        placement->retry_pending = true;
        start_routine(retry_secundo_load(placementId));
    }
}

void MobAdsNetwork::OnSecundoAdsShowFailure(const std::string& placementId, const std::string& /*message*/) {
    engine().log().error("SecundoAds OnSecundoAdsShowFailure");
    isAdRunning = false;
    if (SecundoPlacement* placement = secundo_placement(placementId)) {
        // Most failures mean it was not ready after all: the next request loads it rather than trying again.
        placement->loaded = false;
        // The test keeps the count from dropping below zero when a failure arrives for a show that
        // was not counted.
        if (placement->shows_under_way > 0) --placement->shows_under_way;
    }
}

void MobAdsNetwork::OnSecundoAdsShowStart(const std::string& placementId) {
    engine().log().info("SecundoAds OnSecundoAdsShowStart");
    // Stays true until the failure or the completion handler lowers it.
    isAdRunning = true;
    // A placement shows once per load.
    if (SecundoPlacement* placement = secundo_placement(placementId)) placement->loaded = false;
}

void MobAdsNetwork::OnSecundoAdsShowClick(const std::string& /*placementId*/) {
    engine().log().info("SecundoAds OnSecundoAdsShowClick");
}

// One show takes the count from 0 to 1, and its completion takes it back to 0 and pays. A second
// completion finds 0 and leaves before the reward, the reload and the event. An unknown id skips
// the count and pays nothing, but still updates the two advert flags at the end.
void MobAdsNetwork::OnSecundoAdsShowComplete(const std::string& placementId) {
    if (SecundoPlacement* placement = secundo_placement(placementId)) {
        // A repeated completion: that show has been paid, reloaded and reported already.
        if (placement->shows_under_way == 0) return;
        --placement->shows_under_way;
    }
    // Skipped or watched to the end, a rewarded placement's show pays.
    if (placementId == InterstitialPlacementId) {
        LoadSecundoInterstitial();
        send_advert_event(platform::AdEventType::interstitial, interstitialAdLocation, "0", "Secundo");
    } else if (placementId == RewardedPlacementId) {
        answer_rewarded(true);
        LoadSecundoRewarded();
        send_advert_event(platform::AdEventType::reward, rewardedAdLocation, "0", "Secundo");
    }
    isAdRunning = false;
    isAdClosed = true;
    engine().log().info("SecundoAds OnSecundoAdsShowComplete");
}

void MobAdsSecundoRelay::on_initialization_complete() { manager_.OnInitializationComplete(); }

// The error code stops here; only the message travels on to the manager.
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

// The completion state is not passed on, so the handler cannot tell a skipped show from a watched
// one and treats both alike.
void MobAdsSecundoRelay::on_ads_show_complete(const std::string& placement_id,
                                              platform::SecundoShowCompletionState /*state*/) {
    manager_.OnSecundoAdsShowComplete(placement_id);
}

}  // namespace game
