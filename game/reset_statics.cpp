#include "game/reset_statics.h"

#include "game/ads/lumen_connection.h"
#include "game/ads/mob_ads_network.h"
#include "game/analytics/lumen_analytics.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/garage/economy_system.h"
#include "game/garage/purchasing_selection.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/menu/main_menu_game.h"
#include "game/menu/scroll_snap_rect.h"

namespace game {

void reset_statics() {
    Motorcycle_Controller::reset_statics();
    BodyTrigger::reset_statics();
    Checkpoint::reset_statics();
    GamePlay::Instance = {};
    TimerGame::Instance = {};
    MainMenuGame::Instance = {};
    MainMenuGame::WhichLevelLoad = 0;
    ScrollSnapRect::Instance = {};
    PurchasingSelection::Instance = {};
    EconomySystem::Instance = {};
    MobAdsNetwork::instance = {};
    MobAdsNetwork::TestDeviceIds.clear();
    LumenConnection::instance = {};
    LumenAnalytics::instance = {};
}

}  // namespace game
