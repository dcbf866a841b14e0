#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// The advert formats of the primary network.
enum class AdFormat { banner, interstitial, rewarded, rewarded_interstitial, app_open };

/// "banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open": the
/// names the settings file and the logs use.
std::string_view ad_format_name(AdFormat format);

/// The primary network's public sample unit identifiers, one per format: what
/// the game uses until real ones are placed.
namespace primo_sample_unit {
inline constexpr const char* banner = "primo-sample/banner";
inline constexpr const char* interstitial = "primo-sample/interstitial";
inline constexpr const char* rewarded = "primo-sample/rewarded";
inline constexpr const char* rewarded_interstitial = "primo-sample/rewarded-interstitial";
inline constexpr const char* app_open = "primo-sample/app-open";
}  // namespace primo_sample_unit

/// Banner sizes of the primary network.
enum class AdSize { banner, smart_banner, medium_rectangle };

/// Where a banner sits on the screen, in the primary network's order (0 to 6).
enum class AdPosition { top, bottom, top_left, top_right, bottom_left, bottom_right, center };

/// What the game sends with a load. The game's requests carry no keywords and no
/// extras, so there is nothing in it yet.
struct AdRequest {};

/// A failed load or show, as the network reports it.
struct AdError {
    int code = 0;
    std::string message;

    /// "<message> (code <code>)": the text the game appends to its log lines.
    std::string text() const;
};

/// Error codes the stand-in networks report.
namespace ad_error_code {
inline constexpr int internal = 0;
inline constexpr int invalid_request = 1;
inline constexpr int no_fill = 3;
inline constexpr int already_shown = 19;
inline constexpr int screen_busy = 20;
inline constexpr int injected = 99;
}  // namespace ad_error_code

/// What a shown advert earned, as the network reports it.
struct AdValue {
    /// Millionths of a currency unit, a whole number.
    std::int64_t value_micros = 0;
    std::string currency_code;
};

/// What a rewarded advert pays once it has been watched long enough.
struct Reward {
    std::string type;
    double amount = 0.0;
};

/// Handed to the primary network's initialisation callback.
struct InitializationStatus {
    bool ready = true;
    std::string description;
};

/// Thrown by a network call the network refuses outright (showing a destroyed
/// advert, a rewarded advert without a reward callback). The game catches it.
class AdSdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
