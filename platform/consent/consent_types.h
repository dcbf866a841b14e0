#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Where the player stands on advertising consent, as the consent service keeps it
/// between runs. The numbers are the ones stored.
enum class ConsentStatus { unknown = 0, not_required = 1, required = 2, obtained = 3 };

/// Where the service should act as if the device were; `disabled` leaves it to the device.
enum class DebugGeography { disabled = 0, eea = 1, not_eea = 2 };

struct ConsentDebugSettings {
    DebugGeography debug_geography = DebugGeography::disabled;
    std::vector<std::string> test_device_hashed_ids;
    bool operator==(const ConsentDebugSettings&) const = default;
};

/// What a consent-information update is asked with.
struct ConsentRequestParameters {
    bool tag_for_under_age_of_consent = false;
    ConsentDebugSettings debug_settings;
    bool operator==(const ConsentRequestParameters&) const = default;
};

struct ConsentError {
    int code = 0;
    std::string message;
};

/// Runs on the main thread when an update or a form is done: no error, or what went wrong.
using ConsentCallback = std::function<void(const std::optional<ConsentError>& error)>;

/// Ads may be requested once consent is obtained or not needed at all.
inline bool ads_may_be_requested(ConsentStatus status) {
    return status == ConsentStatus::obtained || status == ConsentStatus::not_required;
}

}  // namespace platform
