// The menu's start, its per-frame work, the settings switches and the sounds.
#include "game/menu/main_menu_game.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/analytics/lumen_analytics.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "game/settings_switches.h"
#include "platform/device_services.h"

namespace game {

namespace {

// An unset handle is skipped, so a scene that leaves a picture out still runs the switch. Only the
// image component is turned on or off, and its object stays active.
void show_image(const engine::Ref<engine::Image>& image, bool enabled) {
    if (engine::Image* shown = image.get()) shown->set_enabled(enabled);
}

void play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* sound = source.get()) sound->play();
}

/// The bike numbers the menu's bike panel shows.
bool is_panel_bike(int number) { return number >= 0 && number <= 5; }

}  // namespace

// The time scale is put back to 1 because the loading-screen waits run on scaled seconds: with a
// scale left at 0, a way out of the menu would never finish.
void MainMenuGame::on_create() {
    engine::Engine& app = engine();
    app.clock().set_time_scale(1.0);
    app.require<platform::DeviceServices>().set_screen_sleep_timeout(platform::DeviceServices::never_sleep);
    platform::PreferencesStore& prefs = preferences(app);
    apply_stored_switches(prefs, *this);
    apply_stored_ghost_switch(prefs, *this);
}

// Opens the first bike and level, picks the panel to show, then opens the levels reached and
// restores the saved bike. The order matters at the end: the last block may replace the lobby that
// the panel choice has just opened.
void MainMenuGame::on_start() {
    engine::Engine& app = engine();
    platform::PreferencesStore& prefs = preferences(app);
    if (!Instance) Instance = this;
    prefs.set_int(keys::indexed(keys::UnlockBike, 0), 1);

    prefs.set_int(keys::indexed(keys::UnlockLevelValue, 0), 1);
    if (!allButtons.empty()) {
        // The first level is opened here directly, because LevelUnlockingSystem loops up to the
        // stored count and touches no button while that count is 0.
        if (engine::Button* first = allButtons.front().get()) first->set_interactable(true);
    }
    // LevelIndex starts at 0, so the first group shows; with an empty list the check fails and
    // nothing is indexed.
    if (LevelIndex >= 0 && LevelIndex < static_cast<int>(allButtonsObjects.size())) {
        set_active(allButtonsObjects[static_cast<std::size_t>(LevelIndex)], true);
    }

    if (prefs.get_int(keys::PrivacyPolicy) != 0) {
        app.clock().set_time_scale(1.0);
        if (prefs.get_int(keys::BallSelected) != 0) {
            set_active(LevelSelection, true);
            // A one-shot request: resetting it to 0 makes the next start of the menu open the
            // lobby again.
            prefs.set_int(keys::BallSelected, 0);
        } else {
            set_active(LobbyPanel, true);
        }
    } else {
        // The first start of the install: the notice is taken as dealt with, the lobby opens.
        prefs.set_int(keys::ConsentSet, 1);
        prefs.set_int(keys::PrivacyPolicy, 1);
        set_active(PrivacyPolicyPanel, false);
        set_active(LoadingScreenPanel, false);
        set_active(LobbyPanel, true);
    }

    LevelUnlockingSystem();
    // SelectLevel writes this same key. Without the read, confirming a level straight after a
    // restart would store bike 0 over the earlier choice.
    BikeMaterialNumber = prefs.get_int(keys::SaveBikeValue, BikeMaterialNumber);
    // Another one-shot request, tested after the panel choice above so that it can close the lobby
    // again. Only the value 1 counts, and it is cleared once used.
    if (prefs.get_int(keys::LevelSelection) == 1) {
        set_active(LobbyPanel, false);
        set_active(LevelSelection, true);
        prefs.set_int(keys::LevelSelection, 0);
    }
}

void MainMenuGame::on_frame_step() {
    engine::Engine& app = engine();
    const engine::Object* lobby = LobbyPanel.get();
    const engine::Input* input = app.module<engine::Input>();
    // The back key, or a gamepad's east face button, which backs out of menus on a pad.
    const bool back = input && (input->back_held() || input->gamepad_button_held(engine::GamepadButton::east));
    // The back key matters only while the lobby is really visible, parents included; on the other
    // panels it does nothing here.
    if (lobby && lobby->active_in_hierarchy() && back) {
        const int sound = preferences(app).get_int(keys::Sound);
        // The key is read as held, so this block runs on each frame of a long press. Clearing
        // exitsound lets the tap play once instead of restarting every frame; ExitSound arms it
        // again. A stored sound value of 0 means on, 1 means off.
        if (sound == 0 && exitsound) {
            play(TapSound);
            exitsound = false;
        } else if (sound == 1) {
            if (engine::AudioSource* tap = TapSound.get()) tap->set_mute(true);
        }
        set_active(ExitPopUp, true);
    }

    // The bike panel's display has the rest of the frame while it is open on one of its bikes.
    if (EnterInPurchasePanel && is_panel_bike(BikeMaterialNumber)) {
        show_bike_panel();
        return;
    }

    // The particles give way to the exit pop-up and return on the first frame that finds it
    // inactive. A pop-up that is not set counts as closed. While the bike panel has the frame, the
    // return above leaves the particles as they were.
    const engine::Object* exit = ExitPopUp.get();
    const bool particles = !(exit && exit->active_in_hierarchy());
    set_active(MainMenuParticle1, particles);
    set_active(MainMenuParticle2, particles);
}

void MainMenuGame::on_app_quit() {
    preferences(engine()).set_int(keys::FirstTimeInLobby, 0);
    if (LumenAnalytics* analytics = LumenAnalytics::instance.get()) analytics->ApplicationQuit("MainMenu");
}

// LobbySound is not in the list, since the music has its own switch and its own stored value.
void MainMenuGame::set_effects_mute(bool mute) {
    for (const engine::Ref<engine::AudioSource>* source : {&TapSound, &BikeSelectSound, &ChangeBikeSound}) {
        if (engine::AudioSource* sound = source->get()) sound->set_mute(mute);
    }
}

// Stores 0 for on, the value an install without the key also reads as. The listener pause is
// lifted as well, because unmuting alone does not make a source heard through a paused listener.
void MainMenuGame::SoundOn() {
    engine::Engine& app = engine();
    app.log().info("Sound On Func Called");
    lift_listener_pause(app);
    show_image(SoundOffImage, false);
    show_image(SoundOnImage, true);
    preferences(app).set_int(keys::Sound, 0);
    set_effects_mute(false);
}

void MainMenuGame::SoundOff() {
    engine().log().info("Sound Off Func Called");
    show_image(SoundOffImage, true);
    show_image(SoundOnImage, false);
    preferences(engine()).set_int(keys::Sound, 1);
    set_effects_mute(true);
}

void MainMenuGame::VibrationOff() {
    engine().log().info("Vibration On Func Called");
    preferences(engine()).set_int(keys::Vibrate, 0);
    show_image(VibrationOnImage, true);
    show_image(VibrationOffImage, false);
}

void MainMenuGame::VibrationOn() {
    engine().log().info("Vibration off Func Called");
    show_image(VibrationOnImage, false);
    show_image(VibrationOffImage, true);
    preferences(engine()).set_int(keys::Vibrate, 1);
}

void MainMenuGame::GhostsOn() {
    engine().log().info("Ghosts On");
    show_image(GhostsOnImage, true);
    show_image(GhostsOffImage, false);
    preferences(engine()).set_int(keys::Ghosts, 0);
}

void MainMenuGame::GhostsOff() {
    engine().log().info("Ghosts Off");
    show_image(GhostsOnImage, false);
    show_image(GhostsOffImage, true);
    preferences(engine()).set_int(keys::Ghosts, 1);
}

// The listener pause is lifted before the music starts, so that LobbySound is not started into a
// paused listener.
void MainMenuGame::MusicOn() {
    engine::Engine& app = engine();
    lift_listener_pause(app);
    start_music(LobbySound);
    app.log().info("Music On Func Called");
    show_image(MusicOnImage, true);
    show_image(MusicOffImage, false);
    preferences(app).set_int(keys::Music, 0);
}

void MainMenuGame::MusicOff() {
    engine::Engine& app = engine();
    stop_music(LobbySound);
    app.log().info("Music off Func Called");
    show_image(MusicOnImage, false);
    show_image(MusicOffImage, true);
    preferences(app).set_int(keys::Music, 1);
    // With the music off the effects must not depend on the listener, which the music switch no longer tends.
    if (const int sound = preferences(app).get_int(keys::Sound); sound == 0) {
        for (const engine::Ref<engine::AudioSource>* source : {&TapSound, &BikeSelectSound, &ChangeBikeSound}) {
            if (engine::AudioSource* effect = source->get()) {
                effect->set_ignore_listener_pause(true);
                effect->set_ignore_listener_volume(true);
            }
        }
    } else if (sound == 1) {
        set_effects_mute(true);
    }
}

// None of these players looks at the stored switches: SoundOff mutes the effect sources
// themselves, so a play call on one of them stays silent.
void MainMenuGame::TapSound_Func() { play(TapSound); }
void MainMenuGame::LobbySound_Func() { play(LobbySound); }
void MainMenuGame::BikeSelectSound_Func() { play(BikeSelectSound); }
void MainMenuGame::ChangeBikeSound_Func() { play(ChangeBikeSound); }
void MainMenuGame::NextBack_FUnc() { play(NextBack); }

// Until this runs, a back press in the lobby still opens the exit pop-up, but without the tap.
void MainMenuGame::ExitSound() { exitsound = true; }

}  // namespace game
