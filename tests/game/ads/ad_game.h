#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/ads/ad_objects.h"
#include "game/reset_statics.h"
#include "platform/consent/consent_service.h"
#include "tests/platform/ads/ad_test_app.h"

namespace game::testing {

using platform::AdFormat;
using platform::LoadOutcome;

struct AdGameOptions {
    platform::testing::AdTestOptions platform;
    /// What the consent service kept from an earlier run: a returning player who consented.
    platform::ConsentStatus stored_consent = platform::ConsentStatus::obtained;
    platform::ConsentUpdateAnswer consent_update = platform::ConsentUpdateAnswer::as_the_device_is;
    platform::ConsentFormAnswer consent_form = platform::ConsentFormAnswer::players_choice;
    /// Keep the start-up routine from opening the main menu (there is none in these tests).
    bool stay_in_scene = true;
    /// Settings placed on the ad manager before it wakes, as a scene would.
    std::function<void(MobAdsNetwork&)> configure;
};

/// The persistent ad and analytics objects on the headless harness with
/// scripted networks. After construction the manager has started and the first
/// loads wait for the test to decide them; the secondary network is
/// initialised unless the options make it fail.
class AdGame {
public:
    explicit AdGame(const AdGameOptions& options = {})
        : app(options.platform),
          consent(platform::add_consent_service(
              app.engine(), platform::ConsentStatusFile::in_memory(app.engine().log(), options.stored_consent))) {
        reset_statics();
        consent.set_update_answer(options.consent_update);
        consent.set_form_answer(options.consent_form);
        objects = create_ad_and_analytics_objects(
            app.engine(), options.stay_in_scene ? AfterStartUp::stay_in_scene : AfterStartUp::open_main_menu);
        if (options.configure) options.configure(ads());
        // Frame 1 starts the manager; frame 2 brings both networks' initialisation.
        app.step_frames(2);
    }

    MobAdsNetwork& ads() { return *objects.ads; }

    /// Decides the oldest waiting primary load of this format, and lets it arrive.
    void answer(AdFormat format, const LoadOutcome& outcome = LoadOutcome::fill()) {
        EXPECT_TRUE(app.primo().decide_load(format, outcome)) << "a load of this format should be waiting";
        app.step_frames(1);
    }
    void answer_secondary(const std::string& placement, const LoadOutcome& outcome = LoadOutcome::fill()) {
        EXPECT_TRUE(app.secundo().decide_load(placement, outcome)) << "a load of " << placement << " should be waiting";
        app.step_frames(1);
    }
    /// Steps past the remote switches' first request (2 s), the library's start (1 s) and the fetch (0.5 s).
    void wait_for_remote_switches() { app.step_seconds(3.0); }

    platform::testing::AdTestApp app;
    platform::ConsentService& consent;
    AdAndAnalyticsObjects objects;
};

}  // namespace game::testing
