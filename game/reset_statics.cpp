/*
 * Ties a text name to the address of each shared bool in one fixed table and builds the flag
 * functions on it. session_flags reads through the pointers and set_session_flags writes through
 * them, so a list taken by the first can be handed to the second to restore that state.
 * reset_statics works apart from the table: some classes clear themselves, the rest are cleared by
 * direct assignment.
 */
#include "game/reset_statics.h"

#include <algorithm>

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

namespace {

struct SessionFlag {
    const char* name;
    // Points at the live static rather than a copy, so a read gives the current value and a write
    // reaches the class itself.
    bool* flag;
};

// Built on the first call and never changed afterwards, so pointers to its entries stay valid. The
// order here is also the order of session_flags().
const std::vector<SessionFlag>& session_flag_table() {
    static const std::vector<SessionFlag> table{
        {"Motorcycle_Controller.isForward", &Motorcycle_Controller::isForward},
        {"Motorcycle_Controller.isBrake", &Motorcycle_Controller::isBrake},
        {"Motorcycle_Controller.isWheelUp", &Motorcycle_Controller::isWheelUp},
        {"Motorcycle_Controller.isWheelDown", &Motorcycle_Controller::isWheelDown},
        {"Motorcycle_Controller.crash", &Motorcycle_Controller::crash},
        {"Motorcycle_Controller.crashed", &Motorcycle_Controller::crashed},
        {"Motorcycle_Controller.isControllable", &Motorcycle_Controller::isControllable},
        {"Motorcycle_Controller.isCrashed", &Motorcycle_Controller::isCrashed},
        {"BodyTrigger.finish", &BodyTrigger::finish},
        {"BodyTrigger.isFinished", &BodyTrigger::isFinished},
        {"Checkpoint.oneTime", &Checkpoint::oneTime},
    };
    return table;
}

}  // namespace

std::vector<std::pair<std::string, bool>> session_flags() {
    std::vector<std::pair<std::string, bool>> flags;
    for (const SessionFlag& entry : session_flag_table()) flags.emplace_back(entry.name, *entry.flag);
    return flags;
}

namespace {

// Returns a pointer into the shared table, or null for an unknown name. The comparison is by text
// and case-sensitive, as string_view compares characters, not addresses.
const SessionFlag* session_flag(std::string_view name) {
    const auto& table = session_flag_table();
    const auto found =
        std::find_if(table.begin(), table.end(), [name](const SessionFlag& entry) { return name == entry.name; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

bool is_session_flag(std::string_view name) { return session_flag(name) != nullptr; }

void set_session_flags(const std::vector<std::pair<std::string, bool>>& flags) {
    for (const auto& [name, value] : flags) {
        // Pairs are applied in list order, so the last one wins when a name is repeated.
        if (const SessionFlag* entry = session_flag(name)) *entry->flag = value;
    }
}

void reset_statics() {
    Motorcycle_Controller::reset_statics();
    BodyTrigger::reset_statics();
    Checkpoint::reset_statics();
    // An empty handle makes later lookups through get() yield null, which users such as ArrowUp
    // and CutSceneBike test for.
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
