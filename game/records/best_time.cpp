#include "game/records/best_time.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/store_keys.h"
#include "platform/preferences_store.h"

namespace game::best_time {

int to_hundredths(double seconds) {
    // A stored time is an int: anything past a day is clamped, well beyond any level's clock.
    const double clamped = std::clamp(seconds, 0.0, 86400.0);
    return std::max(1, static_cast<int>(std::lround(clamped * 100.0)));
}

std::string format(int hundredths) {
    const int whole = std::max(hundredths, 0);
    return fmt::format("{}:{:02}.{:02}", whole / 6000, whole / 100 % 60, whole % 100);
}

std::string key(int level_index, int bike_index) {
    return keys::indexed(keys::BestTime, level_index) + keys::indexed("Bike", bike_index);
}

int stored(const platform::PreferencesStore& prefs, int level_index, int bike_index) {
    // A hand-edited negative value reads as no time at all.
    return std::max(prefs.get_int(key(level_index, bike_index)), 0);
}

bool record(platform::PreferencesStore& prefs, int level_index, int bike_index, int hundredths) {
    if (hundredths <= 0) return false;
    const int best = stored(prefs, level_index, bike_index);
    if (best != 0 && best <= hundredths) return false;
    prefs.set_int(key(level_index, bike_index), hundredths);
    return true;
}

}  // namespace game::best_time
