// The ways out of the garage, the free-coins offer, the settings switches and quitting.
#include <string>

#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"
#include "game/garage/purchasing_selection.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "game/settings_switches.h"
#include "game/scene_table.h"
#include "platform/device_services.h"

namespace game {

namespace {

// With the internet an interstitial follows, so the loading screen stays up a second longer.
constexpr double wait_with_advert_seconds = 3.0;
constexpr double wait_seconds = 2.0;
constexpr double no_internet_popup_seconds = 1.0;
constexpr int free_coins = 1000;

// Skips the call when there is no ad manager, so leaving the garage works without one.
template <class Call>
void ask_ads(Call call) {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) call(*ads);
}

}  // namespace

// isMainMenu makes SelectLevel store 1 under LevelSelection instead of 0.
void PurchasingSelection::BallSelectionToMainMenu() {
    isMainMenu = true;
    set_active(LoadingImage, false);
    set_active(LoadingAdImage, true);
    // The continue button does not test the connection: the ad manager decides whether an advert shows.
    isInternetAvailable = true;
    leave_garage();
}

// Takes the short way out: no connection test, no interstitial and the 2 second wait.
void PurchasingSelection::BackToLobbyMainMenu() {
    set_active(LoadingImage, true);
    set_active(LoadingAdImage, false);
    isInternetAvailable = false;
    leave_garage();
}

// The connection test picks both the loading picture and, through isInternetAvailable, the branch
// the routine takes.
void PurchasingSelection::BackToLobby() {
    const bool online = engine().require<platform::DeviceServices>().internet_reachable();
    set_active(LoadingImage, !online);
    set_active(LoadingAdImage, online);
    isInternetAvailable = online;
    for (const engine::ObjectRef& model : Balls) set_active(model, false);
    leave_garage();
}

// Callers set isInternetAvailable and the loading picture first, because the routine branches on
// the flag.
void PurchasingSelection::leave_garage() {
    set_active(LoadingScreenPanel, true);
    start_routine(SelectButtonForGameplay_Co());
}

// The custom banner accompanies the wait and SelectLevel takes it down. Online the wait is 3
// seconds, then the interstitial is asked for and the scene change follows without awaiting it;
// offline it is 2 seconds and no interstitial.
engine::Routine PurchasingSelection::SelectButtonForGameplay_Co() {
    ask_ads([](MobAdsNetwork& ads) { ads.ShowCustomBanner(); });
    if (isInternetAvailable) {
        co_await engine::wait_seconds(wait_with_advert_seconds);
        ask_ads([](MobAdsNetwork& ads) { ads.ShowInterstitial("BikeSelection"); });
    } else {
        co_await engine::wait_seconds(wait_seconds);
    }
    SelectLevel();
}

void PurchasingSelection::SelectLevel() {
    engine::Engine& app = engine();
    platform::PreferencesStore& prefs = preferences(app);
    // The event names the bike chosen before this visit, not the one on show.
    if (LumenAnalytics* analytics = LumenAnalytics::instance.get()) {
        // Read before SaveBikeValue is overwritten below. A literal 1 is appended to the number,
        // so a stored 2 is reported as BikeSelected_21.
        analytics->ExtraCustomEvent("BikeSelected_" + std::to_string(prefs.get_int(keys::SaveBikeValue)) + "1");
    }
    prefs.set_int(keys::LevelSelection, isMainMenu ? 1 : 0);
    prefs.set_int(keys::SaveBikeValue, BikeMaterialNumber);
    app.log().info(std::to_string(BikeMaterialNumber) + " : Bike Number");
    app.scenes().load(scenes::MainMenu.name);
    // Takes down the custom banner that the routine put up and shows the other one.
    ask_ads([](MobAdsNetwork& ads) {
        ads.HideCustomBanner();
        ads.ShowBanner();
    });
}

// Has three outcomes: offline shows a notice for a second, a missing ad manager leads straight to
// ActiveLevelComplete, and otherwise the ad manager is handed a callback for each result.
void PurchasingSelection::WatchAdToGetMoreCoins() {
    if (!engine().require<platform::DeviceServices>().internet_reachable()) {
        set_active(NoInternetConnection, true);
        start_routine(NoInternetConnection_CO());
        return;
    }
    // The callbacks may come after the garage is gone (a scene change): hold a handle.
    const engine::Ref<PurchasingSelection> self = this;
    // Turns a method of this class into a callback. The handle is looked up when the callback
    // runs, not when it is made, so a late one does nothing once the garage is gone.
    auto call = [self](void (PurchasingSelection::*operation)()) {
        return [self, operation] {
            if (PurchasingSelection* garage = self.get()) (garage->*operation)();
        };
    };
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) {
        // The first callback pays the coins, the second reports that no advert was available.
        ads->ShowRewardedAd(call(&PurchasingSelection::DoubleReward_Now),
                            call(&PurchasingSelection::ActiveLevelComplete), "GamePlayDoubleReward");
    } else {
        ActiveLevelComplete();  // no ad manager: no advert can be shown
    }
}

engine::Routine PurchasingSelection::NoInternetConnection_CO() {
    co_await engine::wait_seconds(no_internet_popup_seconds);
    set_active(NoInternetConnection, false);
}

// Adds 1000 to the stored balance: 4,500 becomes 5,500. It writes only to the preferences;
// EconomySystem reads them every frame, so its display follows by itself.
void PurchasingSelection::DoubleReward_Now() {
    engine::Engine& app = engine();
    platform::PreferencesStore& prefs = preferences(app);
    const int coins = prefs.get_int(keys::Coins) + free_coins;
    prefs.set_int(keys::Coins, coins);
    app.log().info(std::to_string(coins));
    set_active(DoubleRewardConfirmation, false);
    set_active(BallSelectionPopUp, true);
}

// Pays nothing: it closes the offer and returns to the selection popup with the no-adverts notice.
void PurchasingSelection::ActiveLevelComplete() {
    set_active(DoubleRewardConfirmation, false);
    set_active(BallSelectionPopUp, true);
    set_active(NoAdsAvailable, true);
}

// LobbySound is left out, since the music has its own switch.
void PurchasingSelection::set_sound_mute(bool mute) {
    for (const engine::Ref<engine::AudioSource>* source :
         {&NextBack, &TapSound, &BikeSelectSound, &ChangeBikeSound, &Arrow}) {
        if (engine::AudioSource* sound = source->get()) sound->set_mute(mute);
    }
}

// The store keeps 0 for sound on and 1 for sound off, so the value reads like a mute flag.
void PurchasingSelection::SoundOn() {
    engine::Engine& app = engine();
    app.log().info("Sound On Func Called");
    lift_listener_pause(app);
    preferences(app).set_int(keys::Sound, 0);
    set_sound_mute(false);
}

void PurchasingSelection::SoundOff() {
    engine().log().info("Sound Off Func Called");
    preferences(engine()).set_int(keys::Sound, 1);
    set_sound_mute(true);
}

void PurchasingSelection::VibrationOff() {
    engine().log().info("Vibration On Func Called");
    preferences(engine()).set_int(keys::Vibrate, 0);
}

void PurchasingSelection::VibrationOn() {
    engine().log().info("Vibration off Func Called");
    preferences(engine()).set_int(keys::Vibrate, 1);
}

// Uses the same coding as the sound switch: 0 is on, 1 is off.
void PurchasingSelection::MusicOn() {
    engine::Engine& app = engine();
    lift_listener_pause(app);
    start_music(LobbySound);
    app.log().info("Music On Func Called");
    preferences(app).set_int(keys::Music, 0);
}

void PurchasingSelection::MusicOff() {
    engine::Engine& app = engine();
    stop_music(LobbySound);
    app.log().info("Music off Func Called");
    preferences(app).set_int(keys::Music, 1);
    const engine::Ref<engine::AudioSource>* effects[] = {&TapSound, &BikeSelectSound, &ChangeBikeSound};
    // With the music off the effects must not depend on the listener, which the music switch no longer tends.
    if (const int sound = preferences(app).get_int(keys::Sound); sound == 0) {
        // The effects keep playing at their own level even if the listener is paused or turned
        // down.
        for (const engine::Ref<engine::AudioSource>* source : effects) {
            if (engine::AudioSource* effect = source->get()) {
                effect->set_ignore_listener_pause(true);
                effect->set_ignore_listener_volume(true);
            }
        }
    } else if (sound == 1) {
        // With the sound switched off too, the effects are muted instead.
        for (const engine::Ref<engine::AudioSource>* source : effects) {
            if (engine::AudioSource* effect = source->get()) effect->set_mute(true);
        }
    }
}

void PurchasingSelection::on_app_quit() {
    if (LumenAnalytics* analytics = LumenAnalytics::instance.get()) analytics->ApplicationQuit("BikeSelection");
}

}  // namespace game
