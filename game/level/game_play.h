#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/ui/ui.h"

namespace game {

/// The level controller: the hub of a level run. It starts the level and the
/// chosen bike, runs the intro and the countdown, switches the controls, and
/// handles the outcome of a try and of the level. The bike, the rider's
/// trigger, the checkpoints, the finish line, the timer and the traps read and
/// set its fields through `Instance`.
class GamePlay : public engine::Behaviour {
public:
    /// The live level controller; set when one starts and the handle is empty or stale.
    static inline engine::Ref<GamePlay> Instance;

    /// The revive advert may be offered; set by a checkpoint, read at time-out.
    bool isActiveReviveButton = false;
    /// Full-screen fade overlay; its object also carries the overlay image.
    engine::Ref<engine::CanvasGroup> FadeCanvasGroup;
    bool FadeCheck = false;
    /// The level is paused; traps keep quiet while it is set.
    bool GamePaused = false;
    engine::ObjectRef Camera1, Camera2, Camera3;
    engine::ObjectRef Camera4, Camera5, Camera6;
    engine::Ref<engine::Image> Lives1, Lives2, Lives3;
    /// Camera whose audio listener is switched on over the outcome panels.
    engine::ObjectRef UICamera;
    /// Carries the level timer: on while play runs.
    engine::ObjectRef TimerCounter;
    /// Progress bar from start to finish (its object carries the slider).
    engine::ObjectRef sliderProgressBar;
    engine::ObjectRef LevelNumberUI, LivesUI;
    engine::ObjectRef NoAdAvailable, DoYouReallyWannaWatchAd;
    engine::ObjectRef Timer, LevelNumber, TimerUI;
    engine::ObjectRef PauseButton, ResetButton;
    engine::ObjectRef RCCCanvas;
    /// Object with the camera of the in-play view.
    engine::ObjectRef RCCCamera;
    engine::ObjectRef LevelCompleteCamera;
    /// Marker whose position and rotation the bike is spawned at.
    engine::ObjectRef BikeSpawnPosition1;
    /// The bike object that the level controller positions and lifts.
    engine::ObjectRef MotorBikeController;
    engine::ObjectRef NoInternetConnection;
    /// The revive-by-advert button on the failed panel.
    engine::ObjectRef rewardButton;
    /// The lift button.
    engine::ObjectRef JumpButton;
    /// Internet was reachable when leaving for the menu.
    bool isInternetAvailable = false;
    engine::ObjectRef LoadingAdImage, LoadingImage;
    /// Next-level button, hidden on the last level.
    engine::ObjectRef nextButtonGO;
    engine::Ref<engine::Text> TriesText;
    engine::ObjectRef LoadingScreenPanel;
    engine::ObjectRef ThirdCount, SecondCount, FirstCount, GO;
    /// The checkpoint banner.
    engine::ObjectRef CheckPoints;
    /// The finish banner.
    engine::ObjectRef Finished;
    engine::ObjectRef LevelComplete, GameOver, PausePanel;
    /// In-play interface root.
    engine::ObjectRef UIGamePlay;
    /// Root of the riding input objects; off whenever riding is not allowed.
    engine::ObjectRef Input;
    engine::ObjectRef TimerOverText, LevelFailedText;
    std::vector<engine::ObjectRef> FireworksParticle;
    engine::Ref<engine::AudioSource> LevelCompleteSound, LevelFailSound;
    /// The level music.
    engine::Ref<engine::AudioSource> GamePlaySound;
    engine::Ref<engine::AudioSource> GhostMaleDying, BikeFallingSound, AxeDownMove, AxeFromDown, GhostSoundEffect;
    /// Trap hit sound.
    engine::Ref<engine::AudioSource> ArrowandAxe;
    engine::Ref<engine::AudioSource> CheckpointSound;
    engine::Ref<engine::AudioSource> ButtonHitSound;
    engine::Ref<engine::AudioSource> ThreeCount, TwoCount, OneCount, GhostChurchBell;
    /// The camera object that carries the follow camera.
    engine::ObjectRef Camera;
    /// Set by a trap, consumed by the bike.
    bool isCollideMines = false;
    /// Level index of this run.
    int currentLevelIndex = 0;
    std::vector<engine::ObjectRef> Envronment_Container;
    std::vector<engine::ObjectRef> Levels_Container;
    bool isGameOver = false;
    bool isComplete = false;
    /// Set by the bike after its first crash; the countdown then runs its respawn variant.
    bool isContinue = false;
    /// Tries left.
    int Counter = 3;
    /// Respawn requested; consumed by the crashed bike.
    bool Respawn = false;
    /// The live bike; replaced at each respawn.
    engine::ObjectRef CurrentBall;
    engine::Template Bike1Template, Bike2Template, Bike3Template;
    engine::ObjectRef skipButton;
    /// Freezes the progress bar's value.
    bool notNeeded = false;
    /// A revive advert was rewarded.
    bool rewardedBool = false;
    engine::ObjectRef Tutorial, CheckpointTutorial;
    engine::Ref<engine::AudioSource> ScoreCounter, EndScore;
    engine::ObjectRef DoubleRewardConfirmationPopUp;
    engine::Ref<engine::Button> DoubleCoins_Button;
    engine::Ref<engine::Text> LevelCompleteCoinsText;
    /// The complete panel's best-time line and the medal of this run.
    engine::Ref<engine::Text> BestTimeText, MedalText;
    /// The HUD's time to beat under the clock: the best time of this level and bike.
    engine::Ref<engine::Text> TimeToBeatText;
    /// A revive advert brought this run back after the level had failed; its finish sets no best time.
    bool revived = false;
    /// The finish set a new best time of the level and bike: that time in hundredths, else 0. The
    /// ghost recorder keeps such a run.
    int newBestTime = 0;

    void on_create() override;
    void on_start() override;
    void on_frame_step() override;
    /// Reports the quit to the analytics facade.
    void on_app_quit() override;

    // Start-up and controls.
    void LevelSelection();
    void ControlsActive(bool Needed);
    void Forward();
    void ForwardStop();
    void Brake();
    void NotBrake();
    void WheelUp();
    void NotWheelUp();
    void WheelDown();
    void NotWheelDown();
    void Jump();
    /// Starts the skip of the intro.
    void SkipScutScene();
    /// The countdown routine: the first start, or after a crash the respawn variant.
    engine::Routine StartPoints();
    void ReSpawnNow();
    void FadeSetup();
    void SoundOn();
    void SoundOff();
    void CheckAllSoundsWorking();
    void MusicOn();
    void MusicOff();
    void TutorialTap();

    // Outcome of a try and of the level.
    void LevelCompleteAction();
    void LevelFailedAction();
    /// The outcome routine; the caller starts it on its own object.
    engine::Routine TimeDelay();
    engine::Routine CutScene_TimeDelay();
    void DoubleReward();
    void DoubleReward_Now();
    void ActiveLevelComplete();
    void Reward();
    void Access();
    void FailedReward();
    /// The revive routine.
    engine::Routine ab();
    void WatchAdForHealth();
    void GiveFullHealth();
    void RemainSameHealth();
    void RewardButtonClick();
    engine::Routine NoInternetConnection_CO();
    /// The coin count-up, which runs while the time scale is 0.
    engine::Routine UpdateCurrency(engine::Ref<engine::Text> textElement, int reward, bool addPlus);
    static void SetAnimationText(engine::Text& textElement, int amount, bool addplus);
    /// The global audio-listener volume back to 1.
    void BackToGameplay();
    /// Keeps a finish's time as the best of the level and bike when it is faster, and fills the
    /// complete panel's best-time and medal lines; once per run.
    void RecordFinishTime();
    /// Shows the best time of this level and bike under the clock, or nothing when there is none.
    void ShowTimeToBeat();

    // Pause, restart and the ways out of the level.
    void PauseButtonHit();
    void ResumeButtonHit();
    void SettingTimeScale(float timescale);
    /// Restart; the first one over the life of the install also advances progress.
    void Restart();
    void RestartForPausedAndLevelFailed();
    void NextButtonMain();
    void NextLevel();
    void NextLevelOrMainMenu();
    /// To the menu, advancing progress.
    void MainMenuButtonHit();
    /// To the menu without progress.
    void GameplayToMainMenu();
    /// The second network's interstitial, at once.
    void ShowInterstitial();
    /// Loading screen, 4 scaled seconds, then the level scene again.
    engine::Routine restart();
    /// Loading screen, 3 real seconds, then the next level.
    engine::Routine NextButtonClicked();
    /// Loading screen, 3 or 2 scaled seconds, then the menu scene.
    engine::Routine MainMenu();

private:
    engine::Routine skip_routine();
    engine::Routine jump_button_cooldown();
    engine::Routine reward_button_cooldown();
    /// The level's sources that the sound switch mutes and unmutes.
    std::array<const engine::Ref<engine::AudioSource>*, 14> switched_sounds() const;
    void spawn_chosen_bike();
    void fade_step(float dt);
    void show_tries_images();
    void follow_progress();
    void offer_rewarded(void (GamePlay::*success)(), void (GamePlay::*failure)(), const char* location);
    /// The level number of the analytics reports: the level index played, plus 1.
    std::string level_number() const;
    /// The way to the menu that both menu operations share; only one advances progress.
    void leave_for_menu(bool advance_progress);

    /// The running countdown routine.
    engine::RoutineHandle startCutscene;
    /// Saved audio-pause state.
    bool isTrigger = false;
    /// The level music was playing when the pause came, so the resume brings it back.
    bool musicPlayingAtPause = false;
    /// The complete panel has paid this run's reward: an outcome routine held under the
    /// panel and released by the way out must not pay it, or show its advert, again.
    bool completionPaid = false;
    /// The finish time of this run has been taken.
    bool finishTimed = false;
};

}  // namespace game
