// The garage's whole story, headless: a player earns coins on the first built-in level, buys the second
// bike with them in the garage and rides it in the second level.
#include <gtest/gtest.h>

#include "content/level_run/level_rider.h"
#include "content/level_run/level_run.h"
#include "content/levels/level_loader.h"
#include "engine/core/engine.h"
#include "game/garage/economy_system.h"
#include "game/garage/purchasing_selection.h"
#include "game/level/game_play.h"
#include "game/menu/main_menu_game.h"
#include "game/store_keys.h"
#include "tests/support/level_game.h"

namespace content {
namespace {

bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

// The first level pays 1,000 coins for the finish and 50 for crossing the line; bike 1 costs 5,000.
// One level cannot pay for it, so the player comes with exactly the rest, as if from earlier rides.
constexpr int level_pays = 1050;
constexpr int bike_1_price = 5000;
constexpr int coins_from_earlier = bike_1_price - level_pays;

TEST(CoinStory, CoinsEarnedOnLevelOneBuyBikeOneWhichLevelTwoSpawns) {
    harness::LevelGameOptions options;
    options.level_index = 0;
    options.levels = load_level;
    options.store = [](platform::PreferencesStore& store) {
        harness::LevelGameOptions::returning_player(store);
        store.set_int(game::keys::PrivacyPolicy, 1);
        store.set_int(game::keys::Coins, coins_from_earlier);
    };
    harness::LevelGame game(options);
    platform::PreferencesStore& store = game.prefs();
    engine::Scenes& scenes = game.engine().scenes();

    // Level 1, ridden to the finish by the scripted rider on the free bike.
    const LevelLoad first = load_level(0);
    ASSERT_TRUE(first) << first.error;
    harness::play_through_countdown(game);
    LevelRider rider(game.input(), game.world(), rider_plan(0));
    const auto frames = static_cast<int>(first.level->time / harness::LevelGame::frame_time);
    for (int frame = 0; frame < frames && !level_finished(); ++frame) {
        rider.steer(game.bike());
        game.step_frames(1);
    }
    rider.let_go();
    ASSERT_TRUE(level_finished());
    EXPECT_EQ(game.level().CurrentBall->name(), "Nightrider");
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 10.0));
    game.close_advert();  // the level-complete interstitial
    game.step_seconds(2.0);
    EXPECT_EQ(store.get_int(game::keys::Coins), bike_1_price) << "the level paid its coins";

    // Its menu button leads to the lobby, whose play button opens the garage.
    harness::tap(game, "CompleteMenuButton");
    game.step_seconds(3.2);
    ASSERT_EQ(scenes.active_name(), "MainMenu");
    game.close_advert();
    game.step_frames(1);
    harness::tap(game, "PlayButton");
    game.step_seconds(2.1);
    game.step_frames(1);
    ASSERT_EQ(scenes.active_name(), "Bike Selection");

    // Bike 1 on show, its price paid with every coin.
    harness::tap(game, "ForwardArrow");
    game.step_frames(1);
    game::PurchasingSelection& garage = *game::PurchasingSelection::Instance.get();
    EXPECT_EQ(garage.PurchaseRateText->text(), "5000") << "the garage's prices are plain digits";
    EXPECT_EQ(game::EconomySystem::Instance->CoinsText->text(), "5,000");
    harness::tap(game, "UnlockButton");
    game.step_frames(1);
    EXPECT_EQ(store.get_int(game::keys::Coins), 0);
    EXPECT_EQ(store.get_int(game::keys::indexed(game::keys::UnlockBike, 1)), 1);
    EXPECT_FALSE(shown(garage.LockIcon)) << "bought, the bike shows as owned";
    EXPECT_FALSE(shown(garage.UnlockButton));

    // Continue leads to the level selection, where the finish unlocked level 2.
    harness::tap(game, "BikeSelectButton");
    game.step_seconds(3.1);
    game.close_advert();  // the interstitial on the way out of the garage
    game.step_frames(1);
    ASSERT_EQ(scenes.active_name(), "MainMenu");
    ASSERT_TRUE(shown(game::MainMenuGame::Instance->LevelSelection));
    harness::tap(game, "LevelButton2");
    harness::tap(game, "SelectButton");
    game.step_seconds(3.1);
    game.close_advert();  // the interstitial on the way into the level
    game.step_frames(2);

    ASSERT_EQ(scenes.active_name(), "Nocturne");
    EXPECT_EQ(game.level().currentLevelIndex, 1);
    EXPECT_EQ(store.get_int(game::keys::SaveBikeValue), 1);
    ASSERT_TRUE(game.level().CurrentBall);
    EXPECT_EQ(game.level().CurrentBall->name(), "Graveyard Shift") << "the bike bought is the level's second template";
}

}  // namespace
}  // namespace content
