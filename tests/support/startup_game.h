#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game_app.h"
#include "tests/support/phone_services.h"

namespace harness {

struct StartUpGameOptions {
    /// The phone's services; the default player has never been asked for consent.
    PhoneServicesOptions phone{.stored_consent = platform::ConsentStatus::unknown};
    bool online = true;
};

/// The whole game on the headless harness as `nocturne` starts it with no
/// options: the start-up scene first, the loading scene, the main menu and the
/// level scene (the built-in levels) registered, the phone's services in memory.
/// Construction builds the start-up scene; its objects start in the first
/// stepped frame.
class StartUpGame : public GameApp {
public:
    explicit StartUpGame(const StartUpGameOptions& options = {});

    PhoneServices& phone() { return phone_; }
    const std::vector<platform::AnalyticsEvent>& events() const { return phone_.analytics.event_log().this_run(); }
    /// A player's tap on the first active button of that name; false when no button takes it.
    bool click(std::string_view button);
    const std::string& scene() { return engine().scenes().active_name(); }

private:
    PhoneServices phone_;
};

}  // namespace harness
