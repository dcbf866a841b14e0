#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/ui.h"

namespace game {

/// The garage: the bike models one at a time behind the UI, the arrows, the
/// price and the buy button of a bike not owned, the free-coins advert, the
/// sound, music and vibration switches, and the ways back to the main menu.
class PurchasingSelection : public engine::Behaviour {
public:
    /// Parent of the bike models; shown only while the bike camera draws.
    engine::ObjectRef BallParent;
    /// The bike models: entry n is bike n.
    std::vector<engine::ObjectRef> Balls;
    engine::ObjectRef NoAdAvailablePopup, Unlocked_PopUp, WatchAdToContinue_PopUp, DoubleReward_PopUp;
    /// Price of the bike on show.
    int PurchaseRate = 0;
    /// The bike on show; the scene sets where the garage starts.
    int BikeMaterialNumber = 0;
    /// The price panel of a bike not owned.
    engine::ObjectRef PurchasedUI;
    engine::ObjectRef LockIcon;
    /// Picks the bike on show (the continue button); shown only for an owned bike.
    engine::Ref<engine::Button> BikeSelectButton;
    /// The buy button.
    engine::ObjectRef UnlockButton;
    engine::ObjectRef NotEnoughCoins;
    /// The browsing arrows, each an object with a button.
    engine::ObjectRef BackArrow, ForwardArrow;
    engine::Ref<engine::Text> PurchaseRateText;
    /// The loading screen's plain picture, and the one shown when an interstitial will follow.
    engine::ObjectRef LoadingImage, LoadingAdImage;
    engine::ObjectRef LoadingScreenPanel;
    /// The running scene-change routine waits 3 s and asks for an interstitial.
    bool isInternetAvailable = false;
    engine::Ref<engine::AudioSource> Arrow;
    /// The garage pop-up that the free-coins offer returns to.
    engine::ObjectRef BallSelectionPopUp;
    engine::Ref<engine::AudioSource> NextBack, TapSound;
    /// The garage music.
    engine::Ref<engine::AudioSource> LobbySound;
    engine::Ref<engine::AudioSource> BikeSelectSound, ChangeBikeSound;
    /// The live garage; set when one starts and the handle is empty or stale.
    static inline engine::Ref<PurchasingSelection> Instance;
    /// The garage UI (an object with a canvas), drawn through one of the two cameras.
    engine::ObjectRef UICanvas;
    /// Draws the UI alone, while a pop-up shows.
    engine::ObjectRef UIRendererCamera;
    /// Draws the bike models with the UI over them.
    engine::ObjectRef BallRendererCamera;
    engine::ObjectRef NoInternetConnection;
    engine::ObjectRef NoAdsAvailable;
    engine::ObjectRef DoubleRewardConfirmation;

    void on_start() override;
    void on_frame_step() override;
    void on_app_quit() override;

    /// The bike camera draws (false) or, while a pop-up shows, the UI camera alone (true).
    void WhichCamera(bool check);
    void BikeSelect(bool isIncrement);
    void UnlockBike();
    void WatchAdToGetMoreCoins();
    /// Continue: the bike on show is chosen and the menu opens on the level selection.
    void BallSelectionToMainMenu();
    /// Back to the lobby without an interstitial.
    void BackToLobbyMainMenu();
    /// Back to the lobby, with an interstitial when the internet is there.
    void BackToLobby();

    void SoundOn();
    void SoundOff();
    void MusicOn();
    void MusicOff();
    /// Switches vibration on: stores 0.
    void VibrationOff();
    /// Switches vibration off: stores 1.
    void VibrationOn();

    /// Loading screen up; after 2 or 3 scaled seconds, the main menu.
    engine::Routine SelectButtonForGameplay_Co();
    void SelectLevel();
    engine::Routine NoInternetConnection_CO();
    /// The free-coins advert was watched to the end.
    void DoubleReward_Now();
    /// The free-coins advert could not be shown.
    void ActiveLevelComplete();

private:
    /// Loading screen up and the scene-change routine started.
    void leave_garage();
    void set_sound_mute(bool mute);

    /// The continue button was used: the menu opens on the level selection.
    bool isMainMenu = false;
};

}  // namespace game
