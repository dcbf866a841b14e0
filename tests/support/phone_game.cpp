/*
 * Puts the in-memory phone services into the game's engine, then reads analytics events back from
 * them and sends advert taps through the UI system.
 */
#include "tests/support/phone_game.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"

namespace harness {

// The GameApp base is built before phone_, so engine() is ready here.
PhoneGame::PhoneGame(const PhoneServicesOptions& options, GameSound sound)
    : GameApp(sound), phone_(add_phone_services_in_memory(engine(), options)) {}

const std::vector<platform::AnalyticsEvent>& PhoneGame::events() const { return phone_.analytics.event_log().this_run(); }

std::vector<std::string> PhoneGame::event_names() const {
    std::vector<std::string> names;
    for (const platform::AnalyticsEvent& event : events()) names.push_back(event.name);
    return names;
}

void PhoneGame::close_advert() {
    // A missed tap fails the test without stopping it.
    EXPECT_TRUE(engine().require<engine::UiSystem>().click("AdCloseButton")) << "an advert's X should take the tap";
}

}  // namespace harness
