/*
 * Checks the analytics library of an AdTestApp: when it becomes initialised, when remote values
 * arrive, and how events are stored. The first two tests step the app to either side of the short
 * delays set by a shared options helper. A remote request counts only once the library is
 * initialised, and its values can be read from the callback on. Events go both to the app's stored
 * list and to a listener.
 */
#include "platform/analytics/analytics_sdk.h"

#include <gtest/gtest.h>

#include "tests/platform/ads/ad_test_app.h"

namespace platform {
namespace {

using testing::AdTestApp;
using testing::AdTestOptions;

// The timings are 1.0 s until the library is initialised and 0.5 s until a remote request is
// answered. The tests' steps are chosen around these two numbers.
AdTestOptions with_remote(const char* remote) {
    AdTestOptions options;
    options.remote_config = remote;
    options.timings = AnalyticsTimings{1.0, 0.5};
    return options;
}

TEST(AnalyticsSdk, InitialisesAfterItsDelayOnlyWhenAskedOnline) {
    AdTestApp app(with_remote("{}"));
    app.device().set_internet_reachable(false);
    app.analytics().initialize();
    app.step_seconds(2.0);
    EXPECT_FALSE(app.analytics().is_initialized()) << "a request made offline is dropped";

    app.device().set_internet_reachable(true);
    app.analytics().initialize();
    // 0.95 s falls just short of the 1 s delay, and the next 0.1 s brings the total to 1.05 s,
    // just past it. The delay counts from the online request, not from the dropped one.
    app.step_seconds(0.95);
    EXPECT_FALSE(app.analytics().is_initialized()) << "it takes 1 s of real time";
    app.step_seconds(0.1);
    EXPECT_TRUE(app.analytics().is_initialized());
}

TEST(AnalyticsSdk, RemoteConfigurationArrivesThroughItsCallback) {
    AdTestApp app(with_remote(R"({"interstitialDisplay": "false"})"));
    int updates = 0;
    app.analytics().request_remote_config([&] { ++updates; });
    app.step_seconds(1.0);
    EXPECT_EQ(updates, 0) << "a request before the library is ready is dropped";

    app.analytics().initialize();
    app.step_seconds(1.1);
    app.analytics().request_remote_config([&] {
        ++updates;
        EXPECT_EQ(app.analytics().remote_value("interstitialDisplay", "true"), "false")
            << "the values are in place when the callback runs";
    });
    EXPECT_EQ(app.analytics().remote_value("interstitialDisplay", "true"), "true") << "defaults until the update";
    app.step_seconds(0.6);
    // One update and not two: the request dropped earlier is not taken up again once the library
    // is ready.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(app.analytics().remote_value("openAppDisplay", "true"), "true") << "an absent key reads its default";
}

TEST(AnalyticsSdk, StoresEveryKindInOrderWithItsRealTime) {
    AdTestApp app;
    // With game time stopped, the 2.0 s stepped next can show up only in the real time of the
    // events.
    app.engine().clock().set_time_scale(0.0);
    app.step_seconds(2.0);
    std::vector<std::string> heard;
    app.analytics().set_event_listener([&](const AnalyticsEvent& event) { heard.push_back(event.name); });

    app.analytics().progression_event(ProgressionStatus::failed, "Classic", "Level", "4");
    app.analytics().custom_event("PlayBtnPressed");
    app.analytics().ad_event(AdEventType::interstitial, "LevelFailed", "0", "Primo");

    const auto& events = app.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].fields,
              (EventFields{{"progression01", "Classic"}, {"progression02", "Level"}, {"progression03", "4"}}));
    EXPECT_EQ(events[2].fields, (EventFields{{"location", "LevelFailed"}, {"identifier", "0"}, {"provider", "Primo"}}));
    EXPECT_NEAR(events[1].real_time, 2.0, 1e-9) << "events carry real time, which runs at time scale 0";
    // A progression event is named after its status and an advert event after its type, while a
    // custom event keeps its own name.
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "PlayBtnPressed", "interstitial"}));
}

}  // namespace
}  // namespace platform
