#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace platform {

/// Name of the ad networks' settings file inside the data directory.
inline constexpr std::string_view ad_settings_file_name = "ad_networks.json";

/// How one simulated ad network behaves. Every time counts real seconds, so
/// adverts asked for under a panel that holds the time scale at 0 still load
/// and pay.
struct AdNetworkSettings {
    /// Share of loads that come back with an advert, from 0 to 1.
    double fill_rate = 1.0;
    /// From a load request to its result, in seconds.
    double load_latency_seconds = 1.0;
    /// From the initialisation call to its completion, in seconds.
    double initialization_seconds = 0.5;
    /// How long a rewarded advert must be on screen before it pays, in seconds.
    double reward_seconds = 5.0;
    /// What each shown advert reports as paid, in millionths of the currency.
    long long paid_value_micros = 1500;
    std::string currency_code = "USD";
    /// Secondary network: its initialisation reports a failure.
    bool initialization_fails = false;
    /// Secondary network: the platform-supported query answers this.
    bool platform_supported = true;
    /// Secondary network: placements that pay a reward and show its countdown.
    std::vector<std::string> rewarded_placements{"Rewarded_Android"};
    /// By format name (primary) or placement (secondary): how many of the first
    /// loads fail whatever the fill rate.
    std::map<std::string, int, std::less<>> load_failures;
    /// The same for shows.
    std::map<std::string, int, std::less<>> show_failures;
};

struct AdSettings {
    AdNetworkSettings primary;
    AdNetworkSettings secondary;
};

/// Reads the settings file: {"primary": {...}, "secondary": {...}} with the
/// fields of AdNetworkSettings under their own names. A missing file gives the
/// defaults. A file that is not JSON, or a field of the wrong type or out of
/// range, is logged as an error naming the file and the field, and the default
/// is kept; this never throws.
AdSettings load_ad_settings(const std::filesystem::path& file, engine::Log& log);

/// The same from JSON text; `source_name` names it in the log lines.
AdSettings parse_ad_settings(std::string_view json_text, std::string_view source_name, engine::Log& log);

}  // namespace platform
