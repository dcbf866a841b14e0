#include <gtest/gtest.h>

#include "content/startup_scene/startup_scene.h"
#include "engine/core/engine.h"
#include "platform/ads/ad_screen.h"
#include "tests/support/startup_game.h"

namespace {

using harness::StartUpGame;
using harness::StartUpGameOptions;

TEST(LoadingScene, OpensTheMenuAfterSixSecondsOfScaledTimeWithoutAnAdvert) {
    struct Case {
        const char* name;
        double time_scale;
        double seconds;
    };
    for (const Case& c : {Case{"normal_time", 1.0, 6.0}, Case{"half_speed", 0.5, 12.0}}) {
        SCOPED_TRACE(c.name);
        // A run that starts with the loading scene: no ad manager, no switch holder.
        harness::GameApp app;
        content::register_startup_scenes(app.engine().scenes());
        bool menu = false;
        app.add_scene("MainMenu", 1, [&menu](engine::Engine&) { menu = true; });
        app.start_scene(content::loading_scene_name);
        app.engine().clock().set_time_scale(c.time_scale);
        EXPECT_TRUE(app.find("SplashSpinner")) << "the loading screen shows the splash";

        // Looks 0.05 s to either side of the switch: 5.95 s and 6.05 s at normal speed, 11.95 s
        // and 12.05 s at half speed, where 6 s of scaled time take 12.
        app.step_seconds(c.seconds - 0.05);
        EXPECT_FALSE(menu);
        app.step_seconds(0.1);
        EXPECT_TRUE(menu) << "1 + 4 + 1 s of scaled time, then build index 1";
    }
}

TEST(LoadingScene, LoadedLaterInARunItStillLeadsToTheMenu) {
    StartUpGameOptions options;
    options.phone.stored_consent = platform::ConsentStatus::obtained;
    StartUpGame game(options);
    ASSERT_TRUE(game.step_until([&] { return game.scene() == "MainMenu"; }, 6.0));
    // The start-up's own advert is closed first, so one showing at the end could only have come
    // later.
    game.phone().ads.screen.close_full_screen();
    game.engine().scenes().load(content::loading_build_index);
    game.step_frames(1);
    EXPECT_EQ(game.scene(), "Loading");
    ASSERT_TRUE(game.step_until([&] { return game.scene() == "MainMenu"; }, 6.1));
    EXPECT_FALSE(game.phone().ads.screen.full_screen_showing()) << "the loading scene shows no advert";
}

}  // namespace
