/*
 * Checks what the player sees and can tap while an advert is up, by clicking UI objects by name
 * and reading their labels. The fixture starts a scene with one button in the centre; each test
 * then loads an advert through the Primo network, settles that load itself and shows the advert.
 * Callbacks arrive while frames are stepped, so a test steps before it reads what they changed.
 * Whether a tap got through is told by the result of click(), and in one test also by the shared
 * click counter.
 */
#include "platform/ads/ad_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "tests/platform/ads/ad_test_app.h"

namespace platform {
namespace {

using testing::AdTestApp;
using testing::AdTestOptions;

AdTestOptions with_ui() {
    AdTestOptions options;
    options.ui = true;
    return options;
}

class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        // Without this the callbacks would come from the network's own thread, while the tests
        // read the plain variables they write on this one.
        app.primo().set_raise_ad_events_on_main_thread(true);
        // A game scene with a button right in the middle of the screen.
        app.add_scene("Game", 1, [this](engine::Engine& engine) {
            engine::Canvas& canvas = engine::ui::canvas(engine.world(), "GameCanvas");
            // At 300 by 300 around the centre, the button lies under both a full-screen advert and
            // a centred banner, so a tap on it shows which of the two lets pointers through.
            engine::ui::button(canvas.object(), "GameButton", engine::ui::at({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f}))
                .on_click()
                .add_listener([this] { ++game_clicks; });
        });
        app.start_scene("Game");
    }

    // Requests an advert, fills the request and steps the one frame in which the result is
    // delivered. The callback writes to a local variable by reference, so that frame has to run
    // before the return; with no delivery the result is null.
    std::shared_ptr<FullScreenAd> load(AdFormat format) {
        std::shared_ptr<FullScreenAd> loaded;
        app.primo().load(format, "unit", AdRequest{}, [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) {
            loaded = std::move(ad);
        });
        app.primo().decide_load(format, LoadOutcome::fill());
        app.step_frames(1);
        return loaded;
    }

    engine::UiSystem& ui() { return *app.engine().module<engine::UiSystem>(); }
    const engine::Text& text(std::string_view name) { return *app.get(name).get_component<engine::Text>(); }

    AdTestApp app{with_ui()};
    int game_clicks = 0;
};

TEST_F(AdOverlayTest, FullScreenAdvertBlocksTheGameUntilItsCloseButton) {
    const std::shared_ptr<FullScreenAd> ad = load(AdFormat::interstitial);
    bool closed = false;
    ad->on_ad_full_screen_content_closed = [&] { closed = true; };
    ad->show();

    // No frame is stepped after show(), so the cover has to be in place already for this first
    // tap.
    EXPECT_FALSE(ui().click("GameButton")) << "the advert covers the game's button";
    EXPECT_EQ(text("AdTestLabel").text(), "TEST ADVERT");
    EXPECT_EQ(text("AdTitle").text(), "Primo · Interstitial");
    EXPECT_EQ(text("AdRewardCountdown").text(), "") << "an interstitial has no reward";

    EXPECT_TRUE(ui().click("AdCloseButton"));
    app.step_frames(2);
    EXPECT_TRUE(closed);
    EXPECT_EQ(app.find("AdFullScreen"), nullptr) << "the overlay is gone once the advert closed";
    EXPECT_TRUE(ui().click("GameButton"));
    app.step_frames(1);
    // One click, not two: the tap made while the advert was up was dropped, not kept for later.
    EXPECT_EQ(game_clicks, 1);
}

TEST_F(AdOverlayTest, RewardedAdvertCountsDownInRealTime) {
    const std::shared_ptr<FullScreenAd> ad = load(AdFormat::rewarded);
    int rewards = 0;
    // With game time frozen, the countdown can only move on real time.
    app.engine().clock().set_time_scale(0.0);
    ad->show([&](const Reward&) { ++rewards; });
    app.step_frames(1);
    EXPECT_EQ(text("AdRewardCountdown").text(), "Reward in 5 s");
    app.step_seconds(3.0);
    // A frame and 3 s leave just under 2 s of the 5, and the label still says 2, so the rest is
    // not cut down to whole seconds.
    EXPECT_EQ(text("AdRewardCountdown").text(), "Reward in 2 s");
    app.step_seconds(2.1);
    EXPECT_EQ(text("AdRewardCountdown").text(), "Reward earned");
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdOverlayTest, TapOnTheAdvertCountsAsAClick) {
    const std::shared_ptr<FullScreenAd> ad = load(AdFormat::app_open);
    int clicks = 0;
    ad->on_ad_clicked = [&] { ++clicks; };
    ad->show();
    EXPECT_TRUE(ui().click("AdFullScreenBody"));
    app.step_frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdOverlayTest, OverlaySurvivesASceneLoad) {
    const std::shared_ptr<FullScreenAd> ad = load(AdFormat::interstitial);
    ad->show();
    app.engine().scenes().load("Game");
    app.step_frames(1);
    // Starting the scene was the first load and this reload is the second; without the check, the
    // rest could pass with no reload at all.
    ASSERT_EQ(app.engine().scenes().loads_completed(), 2);
    EXPECT_NE(app.find("AdFullScreen"), nullptr) << "an advert on screen stays through a scene load";
    EXPECT_FALSE(ui().click("GameButton")) << "and keeps covering the new scene";
    EXPECT_TRUE(ui().click("AdCloseButton"));
}

TEST_F(AdOverlayTest, BannersAreDrawnAtTheirPositionsAndLetPointersThrough) {
    const std::shared_ptr<BannerView> banner =
        app.primo().create_banner_view("unit", AdSize::medium_rectangle, AdPosition::center);
    banner->load(AdRequest{});
    banner->show();
    app.primo().decide_load(AdFormat::banner, LoadOutcome::fill());
    app.step_frames(1);

    engine::Object& drawn = app.get("AdBanner");
    const engine::UiRect on_screen = drawn.get_component<engine::RectTransform>()->screen_rect();
    const engine::Vec2 screen = ui().screen_size();
    EXPECT_NEAR(on_screen.min.x + on_screen.size.x / 2, screen.x / 2, 0.5) << "a centred banner sits in the middle";
    // Compares the shape, not the size in pixels, so the check holds at any UI scale: 300 / 250 =
    // 1.2.
    EXPECT_NEAR(on_screen.size.x / on_screen.size.y, 300.0 / 250.0, 0.01) << "a medium rectangle is 300 by 250";
    EXPECT_EQ(text("AdBannerLabel").text(), "Test banner · Primo");
    EXPECT_TRUE(ui().click("GameButton")) << "the game's button under the banner still takes taps";

    banner->hide();
    // Hiding takes effect at once, with no frame in between.
    EXPECT_EQ(app.find("AdBanner"), nullptr) << "a hidden banner is not drawn";
    banner->destroy();
    app.step_frames(1);
    EXPECT_EQ(app.find("AdBanner"), nullptr);
}

}  // namespace
}  // namespace platform
