/*
 * Maps each advert format to its fixed name and joins an error's message and code into one text.
 */
#include "platform/ads/ad_types.h"

#include <fmt/format.h>

namespace platform {

std::string_view ad_format_name(AdFormat format) {
    switch (format) {
        case AdFormat::banner: return "banner";
        case AdFormat::interstitial: return "interstitial";
        case AdFormat::rewarded: return "rewarded";
        case AdFormat::rewarded_interstitial: return "rewarded_interstitial";
        case AdFormat::app_open: return "app_open";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

std::string AdError::text() const { return fmt::format("{} (code {})", message, code); }

}  // namespace platform
