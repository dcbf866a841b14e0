// Pause and resume, restart, the next level, the way back to the menu, and the
// quit report: everything that leaves the flow of play.
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/menu/main_menu_game.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "game/scene_table.h"
#include "platform/device_services.h"

namespace game {

namespace {

constexpr double restart_wait_seconds = 4.0;
constexpr double next_level_wait_real_seconds = 3.0;
// With the internet there is an interstitial to come, so the loading screen stays up longer.
constexpr double menu_wait_online_seconds = 3.0;
constexpr double menu_wait_offline_seconds = 2.0;

enum class UnlockWhen { at_or_below, below };

/// Moves the stored progress past level `index`: the next level becomes the
/// current one, and the unlock count rises beyond it when it stood at or below
/// it (or strictly below, for the menu's form).
void advance_progress_past(platform::PreferencesStore& prefs, int index, UnlockWhen when) {
    prefs.set_int(keys::SaveLevelValue, index + 1);
    const int unlocked = prefs.get_int(keys::UnlockLevelValue);
    const int saved = prefs.get_int(keys::SaveLevelValue);
    const bool raise = when == UnlockWhen::at_or_below ? unlocked <= saved : unlocked < saved;
    if (raise) prefs.set_int(keys::UnlockLevelValue, saved + 1);
}

void set_chassis_sound_enabled(const engine::World& world, bool enabled) {
    if (engine::AudioSource* sound = bike_sounds::first_bike_engine(world)) sound->set_enabled(enabled);
}

/// Every way out of the level runs on, whether or not an ad manager is there to show adverts.
template <class Call>
void ask_ads(Call call) {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) call(*ads);
}

void show_banner_instead_of_custom(MobAdsNetwork& ads) {
    ads.HideCustomBanner();
    ads.ShowBanner();
}

}  // namespace

void GamePlay::on_app_quit() {
    if (LumenAnalytics* analytics = LumenAnalytics::instance.get()) analytics->ApplicationQuit("GamePlay");
}

void GamePlay::PauseButtonHit() {
    engine::AudioSource* music = GamePlaySound.get();
    musicPlayingAtPause = music && music->is_playing();
    if (music) music->set_mute(true);
    // The graveyard falls silent with the game; the resume's sound settings unmute it.
    if (engine::AudioSource* ambience = GhostSoundEffect.get()) ambience->set_mute(true);
    GamePaused = true;
    set_chassis_sound_enabled(world(), false);
}

void GamePlay::ResumeButtonHit() {
    engine::Engine& app = engine();
    const int sound = preferences(app).get_int(keys::Sound);
    if (sound == 1) {
        SoundOff();
    } else if (sound == 0) {
        set_chassis_sound_enabled(world(), true);
    }
    CheckAllSoundsWorking();
    // The settings check stops the music; a rider who paused mid-level expects it back,
    // but only where it had started (not on the tutorial start, nor before the countdown's "go").
    if (musicPlayingAtPause && music_enabled(app)) MusicOn();
    musicPlayingAtPause = false;
    GamePaused = false;
}

void GamePlay::SettingTimeScale(float timescale) { engine().clock().set_time_scale(timescale); }

void GamePlay::Restart() {
    platform::PreferencesStore& prefs = preferences(engine());
    if (prefs.get_int(keys::RestartButtonClicked) == 0) {
        advance_progress_past(prefs, currentLevelIndex, UnlockWhen::at_or_below);
        prefs.set_int(keys::RestartButtonClicked, 1);
    }
    SettingTimeScale(1.0f);
    start_routine(restart());
    Motorcycle_Controller::crashed = false;
}

void GamePlay::RestartForPausedAndLevelFailed() {
    SettingTimeScale(1.0f);
    start_routine(restart());
}

engine::Routine GamePlay::restart() {
    if (sound_enabled(engine())) {
        if (engine::AudioSource* tap = ButtonHitSound.get()) {
            tap->set_ignore_listener_pause(true);
            tap->play();
        }
    }
    ask_ads([](MobAdsNetwork& ads) { ads.ShowCustomBanner(); });
    set_active(LoadingScreenPanel, true);
    set_active(LoadingImage, true);
    set_active(LoadingAdImage, false);
    co_await engine::wait_seconds(restart_wait_seconds);

    ask_ads(show_banner_instead_of_custom);
    engine::Scenes& scenes = engine().scenes();
    scenes.load(scenes.active_build_index());
}

void GamePlay::NextButtonMain() { start_routine(NextButtonClicked()); }

engine::Routine GamePlay::NextButtonClicked() {
    ask_ads([](MobAdsNetwork& ads) { ads.ShowCustomBanner(); });
    SettingTimeScale(1.0f);
    set_active(LoadingScreenPanel, true);
    set_active(PausePanel, false);
    set_active(LevelComplete, false);
    co_await engine::wait_real_seconds(next_level_wait_real_seconds);

    engine().log().info("Next Level Func Called");
    ask_ads(show_banner_instead_of_custom);
    NextLevel();
    NextLevelOrMainMenu();
}

void GamePlay::NextLevel() {
    SettingTimeScale(1.0f);
    engine().log().info("Next Level Scene Loaded");
    // The load takes effect at the end of the frame, after the progress below is written.
    engine::Scenes& scenes = engine().scenes();
    scenes.load(scenes.active_build_index());
}

void GamePlay::NextLevelOrMainMenu() {
    advance_progress_past(preferences(engine()), currentLevelIndex, UnlockWhen::at_or_below);
    MainMenuGame::WhichLevelLoad += 1;
}

void GamePlay::MainMenuButtonHit() { leave_for_menu(true); }

void GamePlay::GameplayToMainMenu() {
    ask_ads([](MobAdsNetwork& ads) { ads.ShowBanner(); });
    leave_for_menu(false);
}

void GamePlay::leave_for_menu(bool advance_progress) {
    engine::Engine& app = engine();
    if (engine::AudioSource* tap = ButtonHitSound.get()) tap->set_ignore_listener_pause(true);
    if (auto* audio = app.module<engine::AudioSystem>()) audio->set_listener_paused(true);
    isInternetAvailable = app.require<platform::DeviceServices>().internet_reachable();
    // With the internet the loading screen carries the advert picture: an interstitial follows.
    set_active(LoadingImage, !isInternetAvailable);
    set_active(LoadingAdImage, isInternetAvailable);
    if (advance_progress) {
        const GamePlay* live = Instance.get();
        advance_progress_past(preferences(app), live ? live->currentLevelIndex : currentLevelIndex, UnlockWhen::below);
    }
    SettingTimeScale(1.0f);
    set_active(LoadingScreenPanel, true);
    set_active(PausePanel, false);
    set_active(LevelComplete, false);
    start_routine(MainMenu());
}

engine::Routine GamePlay::MainMenu() {
    ask_ads([](MobAdsNetwork& ads) { ads.ShowCustomBanner(); });
    if (isInternetAvailable) {
        co_await engine::wait_seconds(menu_wait_online_seconds);
        ask_ads([](MobAdsNetwork& ads) {
            ads.ShowInterstitial("GoToMainMenu");
            show_banner_instead_of_custom(ads);
        });
    } else {
        co_await engine::wait_seconds(menu_wait_offline_seconds);
    }
    engine().scenes().load(scenes::MainMenu.name);
}

void GamePlay::ShowInterstitial() {
    ask_ads([](MobAdsNetwork& ads) { ads.ShowSecundoInterstitial(); });
}

}  // namespace game
