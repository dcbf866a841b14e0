#include "game/records/medals.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game::medals {

namespace {

// The scripted rider's finish of each level in the level scene, in hundredths (the measured table in
// docs/levels.md). It rides a cautious plan, so gold asks for about its pace, silver forgives a crash
// or two, and bronze asks for a finish well inside the clock.
constexpr std::array<int, 20> scripted_ride = {1298, 1423, 1552, 1552, 1743, 2282, 2652, 3005, 4027, 7068,
                                               8465, 5495, 7425, 8537, 8692, 7367, 12628, 10208, 14582, 12663};
constexpr double gold_share_of_ride = 1.10;
constexpr double silver_share_of_ride = 1.60;
// Bronze is half the clock, or twice the ride on a level whose ride takes much of it, never past
// nineteen twentieths of the clock.
constexpr double bronze_share_of_ride = 2.00;
constexpr double bronze_share_of_clock = 1.0 / 2.0;
constexpr double bronze_most_of_clock = 0.95;
// Without a ride to go by, the clock sets all three.
constexpr double gold_share_of_clock = 1.0 / 6.0;
constexpr double silver_share_of_clock = 1.0 / 4.0;

int share(double base, double fraction) { return static_cast<int>(std::lround(base * fraction)); }

}  // namespace

Thresholds thresholds(int level_index, float clock_seconds) {
    const double clock = static_cast<double>(clock_seconds) * 100.0;
    if (level_index >= 0 && level_index < static_cast<int>(scripted_ride.size())) {
        const double ride = scripted_ride[static_cast<std::size_t>(level_index)];
        const int bronze = std::min(std::max(share(clock, bronze_share_of_clock), share(ride, bronze_share_of_ride)),
                                    share(clock, bronze_most_of_clock));
        return {share(ride, gold_share_of_ride), share(ride, silver_share_of_ride), bronze};
    }
    return {share(clock, gold_share_of_clock), share(clock, silver_share_of_clock), share(clock, bronze_share_of_clock)};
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
