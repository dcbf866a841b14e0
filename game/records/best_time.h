#pragma once

#include <string>

namespace platform {
class PreferencesStore;
}

namespace game::best_time {

/// Seconds to whole hundredths, rounded to the nearest; never below 1, so a stored 0 always means "none".
int to_hundredths(double seconds);

/// "m:ss.hh", as every best time is shown ("0:42.31", "12:05.00").
std::string format(int hundredths);

/// The store key of a level's best time on one bike: "BestTime" + level index + "Bike" + bike index.
std::string key(int level_index, int bike_index);

/// The stored best time in hundredths, or 0 when the level was never finished on that bike.
int stored(const platform::PreferencesStore& prefs, int level_index, int bike_index);

/// Keeps a finished run's time when it beats the stored one (or there is none); true when it did.
bool record(platform::PreferencesStore& prefs, int level_index, int bike_index, int hundredths);

}  // namespace game::best_time
