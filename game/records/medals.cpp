#include "game/records/medals.h"

#include <array>
#include <cmath>

namespace game::medals {

namespace {

// The scripted rider's ride of each level, in hundredths (docs/levels.md). It holds the throttle the
// whole way and never brakes, so gold asks for nearly its pace, silver forgives a crash or two, and
// bronze only asks for a finish well inside the clock.
constexpr std::array<int, 5> scripted_ride = {1303, 1443, 1550, 1565, 1758};
constexpr double gold_share_of_ride = 1.10;
constexpr double silver_share_of_ride = 1.60;
// Without a ride to go by, the clock sets all three.
constexpr double gold_share_of_clock = 1.0 / 6.0;
constexpr double silver_share_of_clock = 1.0 / 4.0;
constexpr double bronze_share_of_clock = 1.0 / 2.0;

int share(double base, double fraction) { return static_cast<int>(std::lround(base * fraction)); }

}  // namespace

Thresholds thresholds(int level_index, float clock_seconds) {
    const double clock = static_cast<double>(clock_seconds) * 100.0;
    const int bronze = share(clock, bronze_share_of_clock);
    if (level_index >= 0 && level_index < static_cast<int>(scripted_ride.size())) {
        const double ride = scripted_ride[static_cast<std::size_t>(level_index)];
        return {share(ride, gold_share_of_ride), share(ride, silver_share_of_ride), bronze};
    }
    return {share(clock, gold_share_of_clock), share(clock, silver_share_of_clock), bronze};
}

Medal medal_for(int hundredths, const Thresholds& limits) {
    if (hundredths <= 0) return Medal::none;
    if (hundredths <= limits.gold) return Medal::gold;
    if (hundredths <= limits.silver) return Medal::silver;
    if (hundredths <= limits.bronze) return Medal::bronze;
    return Medal::none;
}

std::string_view name(Medal medal) {
    switch (medal) {
        case Medal::gold: return "GOLD";
        case Medal::silver: return "SILVER";
        case Medal::bronze: return "BRONZE";
        case Medal::none: break;
    }
    return "";
}

}  // namespace game::medals
