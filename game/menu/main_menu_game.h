#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/ui.h"

namespace game {

/// The main menu's controller: which panel shows first, the sound, music,
/// vibration and ghost switches, the exit pop-up, the links and quitting, the level
/// selection and its unlocking, and every way out of the menu behind the
/// loading screen.
class MainMenuGame : public engine::Behaviour {
public:
    engine::ObjectRef MainMenuParticle1, MainMenuParticle2;
    /// The level-selection panel.
    engine::ObjectRef LevelSelection;
    /// The live menu controller; set when one starts and the handle is empty or stale.
    static inline engine::Ref<MainMenuGame> Instance;
    engine::Ref<engine::Image> SoundOnImage, SoundOffImage;
    engine::Ref<engine::Image> VibrationOnImage, VibrationOffImage;
    engine::Ref<engine::Image> MusicOnImage, MusicOffImage;
    /// The ghost switch's pictures: the ghost of the best run rides beside the bike, or not.
    engine::Ref<engine::Image> GhostsOnImage, GhostsOffImage;
    engine::Ref<engine::AudioSource> NextBack, TapSound;
    /// The menu music.
    engine::Ref<engine::AudioSource> LobbySound;
    engine::Ref<engine::AudioSource> BikeSelectSound, ChangeBikeSound;
    engine::ObjectRef ExitPopUp;
    /// The loading screen's plain picture, and the one shown when an interstitial will follow.
    engine::ObjectRef LoadingImage, LoadingAdImage;
    engine::ObjectRef LoadingScreenPanel;
    engine::ObjectRef LobbyPanel;
    engine::ObjectRef PrivacyPolicyPanel;
    /// The running scene-change routine may show an interstitial.
    bool isInternetAvailable = false;

    /// The four page highlights; only the paged scroller touches them.
    engine::ObjectRef Dot1, Dot2, Dot3, Dot4;
    /// The level buttons in level order: entry i opens level index i.
    std::vector<engine::Ref<engine::Button>> allButtons;
    /// One object per level group; a group step leaves only the one at LevelIndex shown.
    std::vector<engine::ObjectRef> allButtonsObjects;
    /// The next-group and previous-group buttons, which the paged scroller locks during a turn.
    engine::Ref<engine::Button> nextButton, backButton;
    /// The level index the level scene plays; not stored, 0 when the app starts.
    static inline int WhichLevelLoad = 0;
    /// The confirm button; a level click makes it interactable.
    engine::Ref<engine::Button> SelectButton;

    // The bike panel.
    /// The caption announcing an unlock; never hidden by the code.
    engine::ObjectRef UNLOCKTEXT;
    /// The price panel of a bike not owned.
    engine::ObjectRef PurchaseObject;
    /// The menu's bike panel is open: its display takes the frame's last step.
    bool EnterInPurchasePanel = false;
    /// The bike models: entry n is bike n.
    std::vector<engine::ObjectRef> AllCars;
    /// The watch-an-advert button of the advert bike (an object with a button).
    engine::ObjectRef WatchAd;
    engine::ObjectRef NoInternetConnection;
    /// Hidden again a second after it shows.
    engine::ObjectRef NotEnoughCoins;
    /// Hidden again a second after a bike is bought.
    engine::ObjectRef UnlockedImage;
    /// An object with a button, made interactable when the advert unlock is granted.
    engine::ObjectRef Selected;
    engine::ObjectRef LockIcon;
    /// The buy button (an object with a button).
    engine::ObjectRef UnlockButton;

    /// The forward and back arrows of the bike panel (objects with a button).
    engine::ObjectRef nextMaterial, backMaterial;
    /// Picks the bike on show; interactable only for an owned bike.
    engine::Ref<engine::Button> SelectBike;
    engine::Ref<engine::Text> PurchaseRateText;
    /// Price of the bike on show.
    int PurchaseRate = 0;

    /// Where the links lead: build settings, handed over by the scene.
    std::string MoreGamesLink, PrivacyPolicyLink, WebSiteLink;

    void on_create() override;
    void on_start() override;
    void on_frame_step() override;
    void on_app_quit() override;

    // The lobby, the settings and the links.
    void PlayButtonClicked_Func();
    void SoundOn();
    void SoundOff();
    void MusicOn();
    void MusicOff();
    /// Switches vibration on: stores 0 and shows the "on" picture.
    void VibrationOff();
    /// Switches vibration off: stores 1 and shows the "off" picture.
    void VibrationOn();
    /// The ghost of the best run rides again (stores 0) / no longer (stores 1), with its picture.
    void GhostsOn();
    void GhostsOff();
    void TapSound_Func();
    void LobbySound_Func();
    void BikeSelectSound_Func();
    void ChangeBikeSound_Func();
    void NextBack_FUnc();
    /// Re-arms the tap of the exit request.
    void ExitSound();
    void Quit();
    void OnAccept();
    void MoreGames();
    void RateUs();
    void PrivacyPolicy();
    void VisitSite();

    /// Loading screen up; after 2 or 3 scaled seconds, the next scene (the way out of every path).
    engine::Routine SelectButtonForGameplay_Co();
    void SelectLevel();

    // The level selection.
    void LevelUnlockingSystem();
    void OnLevelClick(int LevelNumber);
    void NextLevelInterface(bool isIncrement);
    /// Confirms the marked level: to the level scene.
    void SelectButtonForGameplay();
    /// The same as SelectButtonForGameplay.
    void BallSelectionInterface();
    /// To the garage.
    void LevelSelectionBackPressed();

    // The bike panel.
    /// Opens (true) or closes (false) the panel's per-frame display.
    void LevelSelected(bool needed);
    void BikeSelect(bool isIncrement);
    void UnlockBike();
    /// With bike 0 on show, closes the buy button.
    void OneTimePlayerPref();
    /// The advert offer of the advert bike.
    void WatchAdFunc();
    void Access();
    void FailedReward();
    engine::Routine NotEnoughCoins_Co();
    engine::Routine Unlocked_CO();

private:
    /// The bike panel's per-frame display of the bike on show.
    void show_bike_panel();
    /// The three effect sources the sound switch mutes.
    void set_effects_mute(bool mute);
    void open_link(const std::string& link);
    /// The plain loading screen, and the way out without an interstitial.
    void leave_menu_plain();

    int BikeMaterialNumber = 0;
    bool exitsound = true;
    bool isBackPressed = false;
    bool isFinalButtonPress = false;
    int temp = 0;
    int LevelIndex = 0;
};

}  // namespace game
