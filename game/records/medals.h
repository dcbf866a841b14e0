#pragma once

#include <string_view>

namespace game::medals {

enum class Medal { none, bronze, silver, gold };

/// The slowest time, in hundredths, that still earns each medal.
struct Thresholds {
    int gold = 0;
    int silver = 0;
    int bronze = 0;
};

/// A level's thresholds: from the scripted rider's ride where the level has one, else from its clock.
Thresholds thresholds(int level_index, float clock_seconds);

/// The medal a finishing time earns; a time equal to a threshold earns that medal.
Medal medal_for(int hundredths, const Thresholds& limits);

/// "GOLD", "SILVER", "BRONZE", or "" for none.
std::string_view name(Medal medal);

}  // namespace game::medals
