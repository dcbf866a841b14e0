/*
 * Builds the panels that come up over the ride: the failed, completed and paused panels, the
 * advert and connection messages, and the loading screen. Each is made on the one canvas passed in
 * and stored in the level controller, which gives the controller a handle to show or hide it.
 * Buttons mostly call controller methods, while those that merely open or close a pop-up carry a
 * small listener of their own. The failed panel also looks after the sound: the time-out caption
 * has one component that stops it and another that brings it back.
 */
#include "content/level_scene/level_scene.h"
#include "content/level_scene/level_ui_kit.h"
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/scene_refs.h"

namespace content {

namespace {

using engine::ui::at;
using level_ui::labelled_button;
using level_ui::on_click;
using level_ui::on_click_call;
using level_ui::popup;
using G = game::GamePlay;

/// A button that hides its pop-up.
void add_close(engine::Object& pop, const char* label) {
    // The name starts with the pop-up's own, as in "NoAdAvailable Close", so the close buttons of
    // different pop-ups can be told apart.
    engine::Button& close =
        labelled_button(pop, pop.name() + " Close", at({0.5f, 0.5f}, {0, -150}, {300, 100}), label, level_ui::Tone::quiet);
    const engine::ObjectRef target = pop;
    // Holds a ref and not the pop-up itself, and checks it at the press, since the pop-up may be
    // gone by then.
    close.on_click().add_listener([target] {
        if (engine::Object* shown = target.get()) shown->set_active(false);
    });
}

/// The time-out caption holds the level's sound at 0 while it shows; whichever way it goes
/// (a revive, a restart, the menu), the sound comes back as it goes, never a moment early.
class SoundBackWhenHidden : public engine::Behaviour {
public:
    void on_disable() override {
        // Goes to a fixed 1, not to the volume from before the time-out. Without an audio module
        // there is nothing to restore.
        if (auto* audio = engine().module<engine::AudioSystem>()) audio->set_listener_volume(1.0f);
    }
};

/// A button that leaves the failed panel: the time-out caption may have silenced the level, so the sound comes back.
engine::Button& leaving_button(engine::Object& parent, G& level, const char* name, const engine::ui::RectDef& rect,
                               const char* label, level_ui::Tone tone = level_ui::Tone::action) {
    engine::Button& button = labelled_button(parent, name, rect, label, tone);
    // Callers bind their own method to the returned button as well, so one press both returns to
    // the gameplay state and does what the button says.
    on_click(button, level, &G::BackToGameplay);
    return button;
}

void add_failed_panel(engine::Object& canvas, G& level) {
    engine::Object& panel = popup(canvas, "GameOver", {1300, 760}, "LEVEL FAILED");
    level.GameOver = panel;
    engine::Text& time_out = engine::ui::text(panel, "TimerOverText", at({0.5f, 0.5f}, {0, 180}, {1100, 80}), "TIME'S UP", 56.0f);
    // Both components sit on the caption and not on the panel, so a ride lost by crashes, which
    // shows the other caption, leaves the sound alone.
    time_out.object().add_component<game::TimerSoundStopper>();
    time_out.object().add_component<SoundBackWhenHidden>();
    time_out.object().set_active(false);
    level.TimerOverText = time_out.object();
    // Lies on the same spot as the time-out caption, and both start hidden: only the one that
    // gives the reason should be switched on.
    engine::Text& crashed = engine::ui::text(panel, "LevelFailedText", at({0.5f, 0.5f}, {0, 180}, {1100, 80}), "OUT OF TRIES", 56.0f);
    crashed.object().set_active(false);
    level.LevelFailedText = crashed.object();

    engine::Button& revive = leaving_button(panel, level, "RewardButton", at({0.5f, 0.5f}, {-300, 20}, {520, 130}), "REVIVE  (AD)",
                                             level_ui::Tone::offer);
    on_click(revive, level, &G::Reward);
    // Starts out unpressable, unlike the tries button beside it; the rewardButton field is the
    // controller's way to reach it and change that.
    revive.set_interactable(false);
    level.rewardButton = revive.object();
    engine::Button& tries = leaving_button(panel, level, "ExtraTriesButton", at({0.5f, 0.5f}, {300, 20}, {520, 130}), "+3 TRIES  (AD)",
                                            level_ui::Tone::offer);
    on_click(tries, level, &G::WatchAdForHealth);
    // A failed level has earned nothing: neither way out advances progress.
    engine::Button& restart = leaving_button(panel, level, "FailedRestartButton", at({0.5f, 0.5f}, {-200, -220}, {340, 120}), "RESTART");
    on_click(restart, level, &G::RestartForPausedAndLevelFailed);
    engine::Button& menu = leaving_button(panel, level, "FailedMenuButton", at({0.5f, 0.5f}, {200, -220}, {340, 120}), "MENU",
                                           level_ui::Tone::quiet);
    on_click(menu, level, &G::GameplayToMainMenu);
}

void add_complete_panel(engine::Object& canvas, G& level) {
    engine::Object& panel = popup(canvas, "LevelComplete", {1300, 760}, "LEVEL COMPLETE");
    level.LevelComplete = panel;
    engine::Text& coins = engine::ui::text(panel, "LevelCompleteCoinsText", at({0.5f, 0.5f}, {0, 150}, {900, 120}), "+00", 96.0f);
    coins.set_colour(level_ui::title_colour);
    level.LevelCompleteCoinsText = &coins;
    // Filled at the finish by GamePlay::RecordFinishTime.
    level.BestTimeText = &engine::ui::text(panel, "BestTimeText", at({0.5f, 0.5f}, {0, 78}, {1100, 56}), "", 44.0f);
    level.MedalText = &engine::ui::text(panel, "MedalText", at({0.5f, 0.5f}, {0, -118}, {900, 56}), "", 44.0f);

    // The way on first: the keys' focus frames it when the panel comes up.
    engine::Button& next = labelled_button(panel, "NextButton", at({0.5f, 0.5f}, {380, -220}, {300, 120}), "NEXT");
    on_click(next, level, &G::NextButtonMain);
    level.nextButtonGO = next.object();

    // Its parent is the canvas and not the completed panel, so hiding that panel does not take
    // this pop-up away with it. It is made before the x2 button because that button's listener
    // needs a ref to it.
    engine::Object& confirm = popup(canvas, "DoubleRewardConfirmationPopUp", {1000, 520}, "DOUBLE YOUR COINS?");
    engine::Button& watch = labelled_button(confirm, "WatchButton", at({0.5f, 0.5f}, {-180, -120}, {300, 110}), "WATCH AD", level_ui::Tone::offer);
    on_click(watch, level, &G::DoubleReward);
    labelled_button(confirm, "NotNowButton", at({0.5f, 0.5f}, {180, -120}, {300, 110}), "NO", level_ui::Tone::quiet).on_click().add_listener(
        [target = engine::ObjectRef(confirm)] {
            if (engine::Object* shown = target.get()) shown->set_active(false);
        });
    level.DoubleRewardConfirmationPopUp = confirm;

    engine::Button& doubled = labelled_button(panel, "DoubleCoinsButton", at({0.5f, 0.5f}, {0, -10}, {520, 130}), "x2 COINS  (AD)",
                                                    level_ui::Tone::offer);
    // Only asks: this press opens the pop-up, and DoubleReward is called from its WATCH AD button,
    // so a stray tap starts no advert.
    doubled.on_click().add_listener([target = engine::ObjectRef(confirm)] {
        if (engine::Object* shown = target.get()) shown->set_active(true);
    });
    level.DoubleCoins_Button = &doubled;
    // Leaving a completed level moves progress on (by the restart only the first time ever).
    on_click(labelled_button(panel, "CompleteRestartButton", at({0.5f, 0.5f}, {0, -220}, {300, 120}), "RESTART"), level,
             &G::Restart);
    // Calls MainMenuButtonHit, where the failed and paused panels use GameplayToMainMenu: leaving
    // from here counts the level as done, leaving from there does not.
    on_click(labelled_button(panel, "CompleteMenuButton", at({0.5f, 0.5f}, {-380, -220}, {300, 120}), "MENU", level_ui::Tone::quiet),
             level, &G::MainMenuButtonHit);
}

void add_pause_panel(engine::Object& canvas, G& level) {
    engine::Object& panel = popup(canvas, "PausePanel", {900, 700}, "PAUSED");
    level.PausePanel = panel;
    // PauseKey finds this button by the name "ResumeButton" inside PausePanel. Under another name
    // the back key would still pause the ride but no longer resume it.
    engine::Button& resume = labelled_button(panel, "ResumeButton", at({0.5f, 0.5f}, {0, 90}, {460, 120}), "RESUME");
    // Mirrors the pause button's listener step by step: tell the controller, switch the panel, set
    // the time scale. A change to one usually needs the same change in the other.
    on_click_call(resume, level, [](G& controller) {
        controller.ResumeButtonHit();
        game::set_active(controller.PausePanel, false);
        controller.SettingTimeScale(1.0f);
    });
    // An abandoned ride earns nothing, so this shares its method with the failed panel's restart.
    on_click(labelled_button(panel, "PauseRestartButton", at({0.5f, 0.5f}, {0, -60}, {460, 120}), "RESTART"), level,
             &G::RestartForPausedAndLevelFailed);
    on_click(labelled_button(panel, "PauseMenuButton", at({0.5f, 0.5f}, {0, -210}, {460, 120}), "MENU", level_ui::Tone::quiet),
             level, &G::GameplayToMainMenu);
}

void add_popups(engine::Object& canvas, G& level) {
    engine::Object& no_ad = popup(canvas, "NoAdAvailable", {1000, 480}, "NO ADVERT AVAILABLE");
    add_close(no_ad, "OK");
    level.NoAdAvailable = no_ad;
    engine::Object& ask_again = popup(canvas, "DoYouReallyWannaWatchAd", {1000, 480}, "NO ADVERT RIGHT NOW");
    add_close(ask_again, "OK");
    level.DoYouReallyWannaWatchAd = ask_again;
    // Under a panel the time stands still and the pop-up's own timer with it: the player closes it.
    engine::Object& offline = popup(canvas, "NoInternetConnection", {1000, 480}, "NO INTERNET CONNECTION");
    add_close(offline, "OK");
    level.NoInternetConnection = offline;

    add_pause_panel(canvas, level);
    // The returned struct only carries handles to the parts, so it can be dropped once they are
    // copied into the controller.
    const level_ui::LoadingScreen loading = level_ui::loading_screen(canvas, "THE NIGHT RIDE GOES ON...");
    level.LoadingScreenPanel = loading.panel;
    level.LoadingAdImage = loading.ad_image;
    level.LoadingImage = loading.image;
}

}  // namespace

// Expects a canvas sorted above the play canvases, as add_level_interface passes it, or the
// controls would show through the panels. It has to run before the pause button can be pressed,
// because PausePanel is set in here.
void add_level_panels(engine::Engine&, G& level, engine::Object& canvas) {
    add_failed_panel(canvas, level);
    add_complete_panel(canvas, level);
    add_popups(canvas, level);
}

}  // namespace content
