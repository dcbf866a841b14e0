#pragma once

#include <string>
#include <string_view>

/// Every key the game keeps in the preferences store. Values are integers; an
/// absent key reads as 0. The four settings switches read 0 for on and 1 for off.
namespace game::keys {

inline constexpr std::string_view Sound = "Sound";                  // 0 on, 1 off
inline constexpr std::string_view Music = "Music";                  // 0 on, 1 off
inline constexpr std::string_view Vibrate = "Vibrate";              // 0 on, 1 off
/// 0 on, 1 off: the ghost of the best run rides beside the bike (docs/replays.md).
inline constexpr std::string_view Ghosts = "Ghosts";
inline constexpr std::string_view Coins = "Coins";                  // coin balance
inline constexpr std::string_view SaveLevelValue = "SaveLevelValue";  // current or chosen level index
inline constexpr std::string_view UnlockLevelValue = "UnlockLevelValue";  // levels below it are unlocked
inline constexpr std::string_view UnlockLevel = "UnlockLevel";      // level index started most recently
inline constexpr std::string_view SaveBikeValue = "SaveBikeValue";  // chosen bike index
inline constexpr std::string_view UnlockBike = "UnlockBike";        // prefix: + bike index, 1 = owned
inline constexpr std::string_view OneTimeWatchAd = "OneTimeWatchAd";
inline constexpr std::string_view Tutorial = "Tutorial";            // 1 = tutorial done
inline constexpr std::string_view RestartButtonClicked = "RestartButtonClicked";
inline constexpr std::string_view LevelSelection = "LevelSelection";  // 1 = menu opens on level selection
inline constexpr std::string_view BallSelected = "BallSelected";
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
inline constexpr std::string_view ConsentSet = "ConsentSet";
inline constexpr std::string_view Consent = "Consent";
inline constexpr std::string_view FirstTimeInLobby = "FirstTimeInLobby";
inline constexpr std::string_view Bike1 = "Bike1";
inline constexpr std::string_view Bike2 = "Bike2";
inline constexpr std::string_view Bike3 = "Bike3";
/// Prefix: + level index + "Bike" + bike index ("BestTime0Bike1"); the best finishing time in
/// hundredths of a second, 0 = never finished (game/records/best_time.h, docs/best_times.md).
inline constexpr std::string_view BestTime = "BestTime";

/// A built key: the prefix followed by the index in decimal, no leading zeros
/// ("UnlockBike" and 0 give "UnlockBike0"; "UnlockLevelValue" and 12 give "UnlockLevelValue12").
inline std::string indexed(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

}  // namespace game::keys
