/*
 * Gives the level-exit tests the running advert manager, throwing a logic_error when there is none
 * instead of dereferencing null.
 */
#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "game/ads/mob_ads_network.h"
#include "tests/support/level_game.h"

namespace game::level_exit {

inline MobAdsNetwork& ad_manager() {
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    if (!ads) throw std::logic_error("no ad manager");
    return *ads;
}

}  // namespace game::level_exit
