// The outcome of a try and of the level: the outcome routine, the complete and
// failed panels, and the coin count-up.
#include <string>

#include "engine/core/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"
#include "game/bike/bike_sounds.h"
#include "game/grouped_number.h"
#include "game/level/game_play.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "platform/device_services.h"
#include "platform/rating/rating_prompt.h"

namespace game {

namespace {

constexpr double outcome_delay_seconds = 2.0;
// Comes on top of outcome_delay_seconds: the complete panel opens 3 + 2 = 5 seconds after the
// finish, the failed panel 2 seconds after the failure.
constexpr double completion_delay_seconds = 3.0;
constexpr double count_up_lead_in_seconds = 0.1;
constexpr int level_reward_coins = 1000;
constexpr int outcome_vibration_milliseconds = 300;
// A count-up takes 50 steps: each frame shows 2 % more of the reward.
constexpr float count_up_step_share = 0.02f;

void enable_listener(const engine::ObjectRef& camera, bool enabled) {
    if (auto* listener = component_of<engine::AudioListener>(camera)) listener->set_enabled(enabled);
}

}  // namespace

// Keeps the listener's pause state in isTrigger before pausing it, so that TimeDelay can put back
// what was there. This and LevelFailedAction set the two outcome flags against each other: the
// last one called before TimeDelay reads them decides which panel opens.
void GamePlay::LevelCompleteAction() {
    engine::Engine& app = engine();
    app.log().info("How Much Time Level Complete");
    if (auto* audio = app.module<engine::AudioSystem>()) {
        isTrigger = audio->listener_paused();
        audio->set_listener_paused(true);
    }
    isGameOver = false;
    isComplete = true;
    RecordFinishTime();
    start_routine(CutScene_TimeDelay());
}

engine::Routine GamePlay::CutScene_TimeDelay() {
    co_await engine::wait_seconds(completion_delay_seconds);
    start_routine(TimeDelay());
}

void GamePlay::LevelFailedAction() {
    isGameOver = true;
    isComplete = false;
    engine().log().info("Level Failed Called By Function");
    start_routine(TimeDelay());
}

// Reads the outcome flags only after the wait and clears the one it has acted on, so a second
// pending run does not open the same panel again. Each branch stops the clock as its last step,
// once its panel is up.
engine::Routine GamePlay::TimeDelay() {
    co_await engine::wait_seconds(outcome_delay_seconds);
    engine::Engine& app = engine();
    app.log().info("Timer Stop");
    set_active(TimerCounter, false);
    if (sound_enabled(app)) {
        if (engine::AudioSource* engine_sound = bike_sounds::first_bike_engine(world())) engine_sound->set_enabled(false);
    }
    notNeeded = true;
    if (auto* audio = app.module<engine::AudioSystem>()) audio->set_listener_paused(isTrigger);
    auto* ads = MobAdsNetwork::instance.get();
    auto* analytics = LumenAnalytics::instance.get();

    if (isGameOver) {
        if (analytics) analytics->LevelFailed(level_number());
        enable_listener(UICamera, true);
        ControlsActive(false);
        if (ads) ads->ShowInterstitial("LevelFailed");
        vibrate_if_enabled(app, outcome_vibration_milliseconds);
        set_active(GameOver, true);
        isGameOver = false;
        app.clock().set_time_scale(0.0);
    }
    // completionPaid stays set when isComplete is cleared, so a repeated completion brings no
    // second payment, report or advert.
    if (isComplete && !completionPaid) {
        completionPaid = true;
        if (analytics) analytics->LevelCompleted(level_number());
        enable_listener(UICamera, true);
        ControlsActive(false);
        app.log().info("Complete");
        if (auto* rating = app.module<platform::RatingPrompt>()) rating->request_review();
        if (ads) ads->ShowInterstitial("LevelComplete");
        vibrate_if_enabled(app, outcome_vibration_milliseconds);
        set_active(LevelComplete, true);
        isComplete = false;
        platform::PreferencesStore& prefs = preferences(app);
        // The whole reward is stored before the count-up starts; UpdateCurrency changes only the
        // text, so cutting it short costs no coins.
        prefs.set_int(keys::Coins, prefs.get_int(keys::Coins) + level_reward_coins);
        start_routine(UpdateCurrency(LevelCompleteCoinsText, level_reward_coins, true));
        app.clock().set_time_scale(0.0);
    }
    if (isContinue) start_routine(StartPoints());
}

// Raises the shown amount by one step a frame and ends on the exact reward. It waits in real time
// and in frames because TimeDelay sets the time scale to 0 right after starting it.
engine::Routine GamePlay::UpdateCurrency(engine::Ref<engine::Text> textElement, int reward, bool addPlus) {
    co_await engine::wait_real_seconds(count_up_lead_in_seconds);
    // The parameters live in the coroutine's frame, so the captured reference holds across the
    // waits. The handle is looked up for each amount, and a text that has gone is skipped.
    auto show = [&textElement, addPlus](int amount) {
        if (engine::Text* text = textElement.get()) SetAnimationText(*text, amount, addPlus);
    };
    if (reward <= 50) {
        show(reward);
        co_return;
    }
    const bool sound = sound_enabled(engine());
    if (engine::AudioSource* counter = ScoreCounter.get(); counter && sound) {
        counter->set_ignore_listener_pause(true);
        counter->play();
    }
    // The cast drops the fraction: 1000 gives steps of 20 over 50 frames, 99 gives steps of 1 over
    // 99 frames.
    const int step = static_cast<int>(static_cast<float>(reward) * count_up_step_share);
    for (int shown = 0; shown < reward; shown += step > 0 ? step : 1) {
        show(shown);
        co_await engine::next_frame();
    }
    if (engine::AudioSource* counter = ScoreCounter.get()) counter->stop();
    if (engine::AudioSource* end = EndScore.get(); end && sound_enabled(engine())) {
        end->set_ignore_listener_pause(true);
        end->play();
    }
    // The loop ends short of the reward, at 980 for 1000, so the full amount is written here.
    show(reward);
}

void GamePlay::SetAnimationText(engine::Text& textElement, int amount, bool addplus) {
    textElement.set_text((addplus ? "+" : "Coins: ") + grouped(amount));
}

// Undoes the silence of TimerSoundStopper, which sets the volume to 0 in each of its frames: the
// volume lasts only once that object is no longer active.
void GamePlay::BackToGameplay() {
    if (auto* audio = engine().module<engine::AudioSystem>()) audio->set_listener_volume(1.0f);
}

}  // namespace game
