// The three rewarded adverts of the level: double coins, revive, extra tries.
#include <string>

#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "platform/device_services.h"

namespace game {

namespace {

// Must equal level_reward_coins of the outcome code: DoubleReward_Now adds this to the 1000
// already paid and shows 2 * 1000 = 2000 as the total.
constexpr int double_reward_coins = 1000;
constexpr int revive_tries = 3;
constexpr float revive_seconds = 150.0f;
constexpr int extra_tries = 3;
constexpr double no_internet_popup_seconds = 1.0;
constexpr double revive_lead_in_seconds = 1.0;
constexpr double revive_button_rest_seconds = 2.0;

void show_tries(const engine::Ref<engine::Text>& text, int tries) {
    if (engine::Text* label = text.get()) label->set_text(std::to_string(tries));
}

}  // namespace

// Ends in one of three ways. Without internet a pop-up opens and neither callback runs; without an
// ad manager the failure runs at once, inside this call; otherwise the ad manager receives both
// callbacks.
void GamePlay::offer_rewarded(void (GamePlay::*success)(), void (GamePlay::*failure)(), const char* location) {
    if (!engine().require<platform::DeviceServices>().internet_reachable()) {
        set_active(NoInternetConnection, true);
        start_routine(NoInternetConnection_CO());
        return;
    }
    // The callbacks may come after this level controller is gone (a scene change): hold a handle.
    const engine::Ref<GamePlay> self = this;
    // Wraps a method in a closure that owns copies of the handle and the method pointer, since it
    // can outlive this call. When the level is gone the closure does nothing.
    auto call = [self](void (GamePlay::*operation)()) {
        return [self, operation] {
            if (GamePlay* level = self.get()) (level->*operation)();
        };
    };
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) {
        ads->ShowRewardedAd(call(success), call(failure), location);
    } else {
        (this->*failure)();  // no ad manager: no advert can be shown
    }
}

engine::Routine GamePlay::NoInternetConnection_CO() {
    co_await engine::wait_seconds(no_internet_popup_seconds);
    set_active(NoInternetConnection, false);
}

void GamePlay::DoubleReward() { offer_rewarded(&GamePlay::DoubleReward_Now, &GamePlay::ActiveLevelComplete, "GamePlayDoubleReward"); }

// Pays only the second half, because TimeDelay has stored the first 1000. The count-up starts
// again from 0 and runs to 2000 in steps of 40.
void GamePlay::DoubleReward_Now() {
    set_active(DoubleRewardConfirmationPopUp, false);
    set_active(LevelComplete, true);
    platform::PreferencesStore& prefs = preferences(engine());
    prefs.set_int(keys::Coins, prefs.get_int(keys::Coins) + double_reward_coins);
    start_routine(UpdateCurrency(LevelCompleteCoinsText, 2 * double_reward_coins, true));
    // Once per level: the button goes.
    if (engine::Button* button = DoubleCoins_Button.get()) button->object().set_active(false);
}

// The failure side of DoubleReward: the complete panel comes back with a notice, and the coins
// stay as they were.
void GamePlay::ActiveLevelComplete() {
    set_active(LevelComplete, true);
    set_active(NoAdAvailable, true);
}

void GamePlay::Reward() { offer_rewarded(&GamePlay::Access, &GamePlay::FailedReward, "GamePlayRevive"); }

// The success side of Reward. It sets the clock going again and raises the tries by one for the
// moment; ab then sets the count to 3, whatever it was.
void GamePlay::Access() {
    rewardedBool = true;
    // Without a checkpoint beyond the first there is nowhere to come back to.
    if (!Checkpoint::SavingReward) return;
    set_active(GameOver, false);
    engine().clock().set_time_scale(1.0);
    Counter += 1;
    engine().log().info("Access Function called");
    show_tries(TriesText, Counter);
    engine().log().info(std::to_string(Counter));
    start_routine(ab());
}

// Brings the rider back after a revive. Nothing after the first wait suspends, so the timer takes
// no step between being shown and receiving its 150 seconds.
engine::Routine GamePlay::ab() {
    co_await engine::wait_real_seconds(revive_lead_in_seconds);
    set_active(Timer, true);
    // Reverses TimeDelay, which switched this listener on for the outcome panel.
    if (auto* listener = component_of<engine::AudioListener>(UICamera)) listener->set_enabled(false);
    set_active(PauseButton, true);
    set_active(TimerUI, true);
    set_active(ResetButton, true);
    // The outcome hid the level number with the rest of the interface; the respawn brings back its panel only.
    set_active(LevelNumber, true);
    if (auto* button = component_of<engine::Button>(rewardButton)) button->set_interactable(false);
    Counter = revive_tries;
    show_tries(TriesText, Counter);
    set_active(GameOver, false);
    engine().clock().set_time_scale(1.0);
    TimerGame* timer = TimerGame::Instance.get();
    // A time-out leaves the intact bike standing: it goes before the fresh one comes.
    if (timer && timer->LevelFailedCheck) {
        if (engine::Object* bike = CurrentBall.get()) world().destroy(*bike);
    }
    Checkpoint::Reset();
    revived = true;
    if (timer) {
        // Time and flag go together: with the time left at 0 the next step would fail the level
        // again, and with the flag left set a later time-out would not be reported. riddenSeconds
        // is left alone and counts on over the revive.
        timer->currentTimeLeft = revive_seconds;
        timer->LevelFailedCheck = false;
    }
    set_active(TimerCounter, true);
    engine().log().info("Watch Ads Function called");
    CheckAllSoundsWorking();
    // Has to follow CheckAllSoundsWorking, which stops the music.
    if (engine::AudioSource* music = GamePlaySound.get()) music->play();
    notNeeded = false;
}

// The failure side of Reward: the failed panel returns and the controls stay hidden, so the player
// can still choose another way out.
void GamePlay::FailedReward() {
    engine().log().info("FailedReward inside");
    engine().clock().set_time_scale(1.0);
    set_active(Input, false);
    set_active(GameOver, true);
}

void GamePlay::RewardButtonClick() { start_routine(reward_button_cooldown()); }

engine::Routine GamePlay::reward_button_cooldown() {
    co_await engine::wait_seconds(revive_button_rest_seconds);
    if (auto* button = component_of<engine::Button>(rewardButton)) button->set_interactable(true);
}

void GamePlay::WatchAdForHealth() { offer_rewarded(&GamePlay::GiveFullHealth, &GamePlay::RemainSameHealth, "Revive"); }

// Adds to the tries instead of setting them as the revive does: 1 left becomes 4.
void GamePlay::GiveFullHealth() {
    Counter += extra_tries;
    show_tries(TriesText, Counter);
}

void GamePlay::RemainSameHealth() { set_active(DoYouReallyWannaWatchAd, true); }

}  // namespace game
