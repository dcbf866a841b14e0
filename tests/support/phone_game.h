#pragma once

#include <string>
#include <vector>

#include "tests/support/game_app.h"
#include "tests/support/phone_services.h"

namespace harness {

/// The headless game with the phone's services in memory (add_phone_services_in_memory):
/// what the level and menu harnesses share.
class PhoneGame : public GameApp {
public:
    explicit PhoneGame(const PhoneServicesOptions& options = {}, GameSound sound = GameSound::silent);

    PhoneServices& phone() { return phone_; }
    platform::AdNetworks& ads() { return phone_.ads; }
    const std::vector<platform::AnalyticsEvent>& events() const;
    /// The names of the events sent so far, in order.
    std::vector<std::string> event_names() const;
    /// The player's tap on the X of the full-screen advert that is showing.
    void close_advert();

private:
    PhoneServices phone_;
};

}  // namespace harness
