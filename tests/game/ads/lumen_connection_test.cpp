/*
 * Runs the whole ad game on simulated time to check when remote switches arrive and how their text
 * is read. A switch counts as on before the values arrive and for any key the configuration lacks;
 * a value that does arrive must be exactly "true". The request tests follow connectionBuild, which
 * turns true once the values are in, and step the clock to just before and just after the expected
 * moment.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/ad_game.h"

namespace game {
namespace {

using testing::AdGame;
using testing::AdGameOptions;

struct SwitchCase {
    const char* name;
    const char* key;
    const char* value;
    // A pointer to the getter under test, so one test body can serve all five switches.
    bool (LumenConnection::*state)() const;
    bool on;
};

/// Test names carry the case; gtest prints it instead of the bytes.
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class RemoteSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(RemoteSwitch, IsOnExactlyForTheTextTrue) {
    const SwitchCase& c = GetParam();
    AdGameOptions options;
    // Builds a configuration with a single key, such as {"bannerDisplay": "True"}. The value is
    // always quoted, so even 1 arrives as text.
    options.platform.remote_config = std::string("{\"") + c.key + "\": \"" + c.value + "\"}";
    AdGame game(options);
    const LumenConnection& holder = *game.objects.connection;
    EXPECT_TRUE((holder.*c.state)()) << "every switch is on until the remote values arrive";

    game.wait_for_remote_switches();

    // Switches are on by default, so without this check the case that expects "true" would pass
    // even if no values had come.
    ASSERT_TRUE(holder.connectionBuild);
    EXPECT_EQ((holder.*c.state)(), c.on) << c.key << " = \"" << c.value << "\"";
    // Counts the four getters other than the one under test, which shows that a key changes its
    // own switch and no other.
    int others_on = 0;
    for (auto state : {&LumenConnection::ReturnBannerState, &LumenConnection::ReturnBannerB2State,
                       &LumenConnection::ReturnCustomBannerState, &LumenConnection::ReturnInterstitialState,
                       &LumenConnection::ReturnAppOpenState}) {
        if (state != c.state && (holder.*state)()) ++others_on;
    }
    EXPECT_EQ(others_on, 4) << "keys the configuration lacks default to \"true\"";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RemoteSwitch,
    ::testing::Values(
        SwitchCase{"banner_True", "bannerDisplay", "True", &LumenConnection::ReturnBannerState, false},
        SwitchCase{"second_banner_1", "bannerDisplayB2", "1", &LumenConnection::ReturnBannerB2State, false},
        SwitchCase{"custom_banner_false", "customBannerDisplay", "false", &LumenConnection::ReturnCustomBannerState,
                   false},
        SwitchCase{"interstitial_True", "interstitialDisplay", "True", &LumenConnection::ReturnInterstitialState, false},
        SwitchCase{"app_open_TRUE", "openAppDisplay", "TRUE", &LumenConnection::ReturnAppOpenState, false},
        SwitchCase{"app_open_true", "openAppDisplay", "true", &LumenConnection::ReturnAppOpenState, true}),
    [](const ::testing::TestParamInfo<SwitchCase>& param_info) { return std::string(param_info.param.name); });

TEST(LumenConnectionRequests, RepeatEverySeventeenSecondsUntilTheValuesArrive) {
    AdGameOptions options;
    options.platform.remote_config = R"({"interstitialDisplay": "false"})";
    // Runs before the first frame, so the device is offline from the very start. The game object
    // does not exist yet, hence the way through the engine's module.
    options.configure = [](MobAdsNetwork& ads) {
        ads.engine().module<platform::DeviceServices>()->set_internet_reachable(false);
    };
    AdGame game(options);
    game.app.step_seconds(10.0);
    EXPECT_FALSE(game.app.analytics().is_initialized()) << "offline, the library cannot start";
    game.app.device().set_internet_reachable(true);
    // Longer than the library's start of 1 s, but well before the next request at 19 s.
    game.app.step_seconds(1.5);
    EXPECT_TRUE(game.app.analytics().is_initialized()) << "asked every frame, it starts once online";

    // Requests go out at 2 s and 19 s; the one at 19 s finds the library ready.
    game.app.step_seconds(19.4 - game.app.engine().clock().time());
    EXPECT_FALSE(game.objects.connection->connectionBuild);
    game.app.step_seconds(0.2);
    EXPECT_TRUE(game.objects.connection->connectionBuild);
    EXPECT_FALSE(game.objects.connection->ReturnInterstitialState());
}

TEST(LumenConnectionRequests, RequestsCountScaledTime) {
    AdGameOptions options;
    options.platform.remote_config = R"({"bannerDisplay": "false"})";
    AdGame game(options);
    game.app.engine().clock().set_time_scale(0.0);
    // Five seconds would be ample on an unscaled timer, which would have the values after about
    // 2.5 s.
    game.app.step_seconds(5.0);
    EXPECT_FALSE(game.objects.connection->connectionBuild) << "a frozen game sends no request";
    game.app.engine().clock().set_time_scale(1.0);
    game.wait_for_remote_switches();
    EXPECT_TRUE(game.objects.connection->connectionBuild);
}

}  // namespace
}  // namespace game
