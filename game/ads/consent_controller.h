#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"

namespace platform {
class ConsentService;
}

namespace game {

/// The object that gathers advertising consent for the ad manager, through the
/// primary network's consent service. It sits on a child of the ad manager's
/// object, so it persists with the manager and goes with a duplicate. Its only
/// state is the service's stored consent status.
class ConsentController : public engine::Behaviour {
public:
    /// Receives the error's message, or none when gathering went through.
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    /// Ads may be requested: the status is obtained or not required.
    bool CanRequestAds() const;
    /// Updates the consent information (as in the European Economic Area, not
    /// tagged as under the age of consent) and, when consent is still needed,
    /// shows the consent form; then completes on the main thread.
    void GatherConsent(Completion onComplete);

private:
    platform::ConsentService& service() const;
};

}  // namespace game
