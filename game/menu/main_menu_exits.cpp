// Every way out of the menu (play, a confirmed level, the level selection's
// back button), the links and quitting.
#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"
#include "game/menu/main_menu_game.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "game/scene_table.h"
#include "platform/device_services.h"

namespace game {

namespace {

// With the internet an interstitial follows, so the loading screen stays up a second longer.
constexpr double wait_with_advert_seconds = 3.0;
constexpr double wait_seconds = 2.0;

/// The menu's ways out run on whether or not an ad manager is there to show adverts.
template <class Call>
void ask_ads(Call call) {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) call(*ads);
}

}  // namespace

void MainMenuGame::PlayButtonClicked_Func() {
    if (LumenAnalytics* analytics = LumenAnalytics::instance.get()) analytics->PlayBtnPress();
    leave_menu_plain();
}

void MainMenuGame::SelectButtonForGameplay() {
    isBackPressed = false;
    isFinalButtonPress = true;
    const bool online = engine().require<platform::DeviceServices>().internet_reachable();
    set_active(LoadingImage, !online);
    set_active(LoadingAdImage, online);
    isInternetAvailable = online;
    set_active(LoadingScreenPanel, true);
    start_routine(SelectButtonForGameplay_Co());
}

void MainMenuGame::BallSelectionInterface() { SelectButtonForGameplay(); }

void MainMenuGame::LevelSelectionBackPressed() {
    isBackPressed = true;
    leave_menu_plain();
}

void MainMenuGame::leave_menu_plain() {
    set_active(LoadingImage, true);
    set_active(LoadingAdImage, false);
    set_active(LoadingScreenPanel, true);
    isInternetAvailable = false;
    start_routine(SelectButtonForGameplay_Co());
}

engine::Routine MainMenuGame::SelectButtonForGameplay_Co() {
    ask_ads([](MobAdsNetwork& ads) { ads.ShowCustomBanner(); });
    if (!isInternetAvailable) {
        co_await engine::wait_seconds(wait_seconds);
        SelectLevel();
    } else if (!isBackPressed) {
        co_await engine::wait_seconds(wait_with_advert_seconds);
        // The level loads at the end of this frame, whether or not an advert shows.
        ask_ads([](MobAdsNetwork& ads) { ads.ShowInterstitial("LevelSelection"); });
        SelectLevel();
    } else {
        SelectLevel();
    }
}

void MainMenuGame::SelectLevel() {
    engine::Engine& app = engine();
    if (isFinalButtonPress) {
        platform::PreferencesStore& prefs = preferences(app);
        prefs.set_int(keys::SaveLevelValue, WhichLevelLoad);
        prefs.set_int(keys::SaveBikeValue, BikeMaterialNumber);
        app.scenes().load(scenes::Nocturne.name);
    } else {
        app.scenes().load(scenes::BikeSelection.name);
    }
    ask_ads([](MobAdsNetwork& ads) {
        ads.HideCustomBanner();
        ads.ShowBanner();
    });
}

void MainMenuGame::OnAccept() {
    platform::PreferencesStore& prefs = preferences(engine());
    prefs.set_int(keys::ConsentSet, 1);
    prefs.set_int(keys::PrivacyPolicy, 1);
    set_active(PrivacyPolicyPanel, false);
    set_active(LoadingScreenPanel, false);
    set_active(LobbyPanel, true);
}

void MainMenuGame::open_link(const std::string& link) { engine().require<platform::DeviceServices>().open_url(link); }

void MainMenuGame::MoreGames() { open_link(MoreGamesLink); }
void MainMenuGame::PrivacyPolicy() { open_link(PrivacyPolicyLink); }
void MainMenuGame::VisitSite() { open_link(WebSiteLink); }

void MainMenuGame::RateUs() {
    if (LumenAnalytics* analytics = LumenAnalytics::instance.get()) analytics->RateUs("MainMenu");
    ask_ads([](MobAdsNetwork& ads) { ads.RateUs(); });
}

void MainMenuGame::Quit() { engine().require<platform::DeviceServices>().quit(); }

}  // namespace game
