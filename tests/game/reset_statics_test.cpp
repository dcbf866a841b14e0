// Every static of the game's classes goes back to a fresh run's value, while the objects they name still live.
#include <gtest/gtest.h>

#include "game/ads/lumen_connection.h"
#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/menu/main_menu_game.h"
#include "game/menu/scroll_snap_rect.h"
#include "game/reset_statics.h"
#include "tests/support/level_game.h"
#include "tests/support/menu_game.h"

namespace game {
namespace {

// Plays a level or opens the menu so that the statics get filled, asserts that they are, then
// calls reset_statics and checks for the values of a fresh run. The assertions before the reset
// matter: without them a static that was never set would pass unnoticed. The harness object stays
// in scope until the end of each test, so the handles must be cleared by the reset itself and not
// by destructors.
TEST(reset_statics, PutsEveryStaticBackAfterARideWithACrash) {
    harness::LevelGameOptions options;
    options.level_index = 2;
    harness::LevelGame game(options);
    harness::play_through_countdown(game);
    ASSERT_TRUE(game.ride_to(14.0f)) << "the bike should pass the second checkpoint";
    game.hold_key(engine::Key::up);
    // These flags and the ones below are set by hand, so their reset is tested whatever the ride
    // itself did to them.
    Motorcycle_Controller::isForward = Motorcycle_Controller::isBrake = true;
    Motorcycle_Controller::isWheelUp = Motorcycle_Controller::isWheelDown = true;
    BodyTrigger::isFinished = true;
    MobAdsNetwork::TestDeviceIds.push_back("a test phone");
    game.crash_rider();
    ASSERT_TRUE(Checkpoint::lastPoint && GamePlay::Instance && TimerGame::Instance && MobAdsNetwork::instance &&
                LumenConnection::instance && LumenAnalytics::instance && BodyTrigger::bonesCrackSC)
        << "the ride should have set every handle";
    // The level index from the options, 2, has arrived here; being non-zero, it makes the later
    // check for 0 meaningful.
    ASSERT_EQ(MainMenuGame::WhichLevelLoad, 2);

    reset_statics();

    EXPECT_FALSE(Motorcycle_Controller::isForward || Motorcycle_Controller::isBrake ||
                 Motorcycle_Controller::isWheelUp || Motorcycle_Controller::isWheelDown)
        << "the button flags start clear";
    EXPECT_FALSE(Motorcycle_Controller::crash || Motorcycle_Controller::crashed || Motorcycle_Controller::isCrashed);
    // The exception among the flags: its fresh value is true, so a reset that cleared everything
    // to false would fail here.
    EXPECT_TRUE(Motorcycle_Controller::isControllable);
    EXPECT_FALSE(BodyTrigger::finish || BodyTrigger::isFinished || BodyTrigger::bonesCrackSC);
    EXPECT_FALSE(Checkpoint::lastPoint || Checkpoint::SavingReward || Checkpoint::moto || Checkpoint::temp ||
                 Checkpoint::oneTime)
        << "no checkpoint state survives";
    EXPECT_FALSE(GamePlay::Instance || TimerGame::Instance) << "no level instance survives";
    EXPECT_FALSE(MobAdsNetwork::instance || LumenConnection::instance || LumenAnalytics::instance)
        << "no persistent instance survives";
    EXPECT_TRUE(MobAdsNetwork::TestDeviceIds.empty());
    EXPECT_EQ(MainMenuGame::WhichLevelLoad, 0);
}

TEST(ResetStatics, PutsTheMenusInstancesBack) {
    harness::MenuGameOptions options;
    options.store = [](platform::PreferencesStore& store) {
        harness::MenuGameOptions::returning_player(store);
        // Set after returning_player, so this value stands whatever that call stored.
        store.set_int("LevelSelection", 1);
    };
    harness::MenuGame game(options);
    // The menu and its scroller need a frame to start before a button is tapped and their
    // instances are looked at.
    game.step_frames(1);
    game.tap("LevelButton1");
    ASSERT_TRUE(MainMenuGame::Instance && ScrollSnapRect::Instance) << "the menu and its scroller should have started";

    reset_statics();

    EXPECT_FALSE(MainMenuGame::Instance || ScrollSnapRect::Instance) << "no menu instance survives";
    EXPECT_EQ(MainMenuGame::WhichLevelLoad, 0);
}

}  // namespace
}  // namespace game
