#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "game/ads/mob_ads_network.h"
#include "tests/support/level_game.h"

namespace game::level_exit {

inline bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

/// A player's tap on the named button; fails the test when no button takes it.
inline void tap(harness::LevelGame& game, std::string_view button) {
    ASSERT_TRUE(game.engine().module<engine::UiSystem>()->click(button)) << button << " should take the tap";
}

/// Past the countdown: riding controls, timer and the in-play buttons are up.
inline void play_through_countdown(harness::LevelGame& game) { game.step_seconds(7.2); }

inline MobAdsNetwork& ad_manager() {
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    if (!ads) throw std::logic_error("no ad manager");
    return *ads;
}

}  // namespace game::level_exit
