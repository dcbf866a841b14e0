/*
 * Checks how a banner's wanted status, its view and its load work together in the ad manager.
 * Hiding or showing sets a status that is applied when the advert arrives, so the order of those
 * calls and the answers to the loads is what most tests vary. A show reuses an existing view and
 * starts a load only when there is none. The scripted network holds loads until a test answers
 * them.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/ad_game.h"

namespace game {
namespace {

using testing::AdFormat;
using testing::AdGame;
using testing::AdGameOptions;

/// The first loads ask for the standard banner, then the medium rectangle.
void answer_both_banners(AdGame& game) {
    // Banner loads are answered oldest first and both share one format, so only the order tells
    // them apart. This fits a game with a single standard banner; dual banners put a third load in
    // the queue.
    game.answer(AdFormat::banner);
    game.answer(AdFormat::banner);
}

TEST(Banners, StandardBannerShowsWhenItLoads) {
    AdGame game;
    answer_both_banners(game);
    ASSERT_TRUE(game.ads().bannerViewB1);
    EXPECT_TRUE(game.ads().bannerViewB1->on_screen());
    EXPECT_EQ(game.ads().bannerViewB1->size(), platform::AdSize::banner);
    EXPECT_EQ(game.ads().customBannerView->size(), platform::AdSize::medium_rectangle);
    // Loaded says that the advert has arrived, not that it is visible: it is also true for the
    // hidden banner in the next test.
    EXPECT_TRUE(game.ads().isCustomBannerLoaded);
}

TEST(Banners, HiddenBeforeItLoadsStaysHiddenAndALaterShowUsesTheSameView) {
    AdGame game;
    game.ads().HideCustomBanner();
    answer_both_banners(game);

    ASSERT_TRUE(game.ads().customBannerView);
    EXPECT_FALSE(game.ads().customBannerView->on_screen()) << "hidden before its advert arrived, it stays hidden";
    EXPECT_EQ(game.ads().statusCustomBanner, BannerStatus::Hide);
    EXPECT_TRUE(game.ads().isCustomBannerLoaded);

    // Taken after both answers, so a load started by the show would raise the count.
    const std::size_t loads_before = game.app.primo().load_history().size();
    // Keeps the view from before the show, to prove that the manager did not replace it with a new
    // one.
    const auto view = game.ads().customBannerView;
    game.ads().ShowCustomBanner();
    EXPECT_EQ(game.ads().statusCustomBanner, BannerStatus::Show) << "so a later reload shows it too";
    EXPECT_TRUE(view->on_screen());
    EXPECT_EQ(game.ads().customBannerView, view);
    EXPECT_EQ(game.app.primo().load_history().size(), loads_before) << "an existing view shows without a new load";
}

TEST(Banners, ShowWithTheSwitchOffLeavesTheStatusAndTheScreenAlone) {
    AdGameOptions options;
    options.platform.remote_config = R"({"bannerDisplay": "false"})";
    AdGame game(options);
    // The loads stay unanswered during this wait, so the banner arrives when the switch is already
    // off.
    game.wait_for_remote_switches();
    // Sets the status to Hide first; a show that wrongly went through would then be seen as Show.
    game.ads().HideBanner();
    answer_both_banners(game);

    game.ads().ShowBanner();

    EXPECT_EQ(game.ads().statusBannerB1, BannerStatus::Hide) << "a switched-off show must not touch the status";
    EXPECT_FALSE(game.ads().bannerViewB1->on_screen());
}

TEST(Banners, ShowWithoutAViewStartsALoadThatShowsOnArrival) {
    AdGame game;
    answer_both_banners(game);
    game.ads().RemoveBanner();
    EXPECT_FALSE(game.ads().bannerViewB1);

    game.ads().ShowBanner();
    // Both start-up loads have been answered, so this single load is the one ShowBanner started.
    ASSERT_EQ(game.app.primo().waiting_loads(AdFormat::banner), 1u);
    game.answer(AdFormat::banner);

    ASSERT_TRUE(game.ads().bannerViewB1);
    EXPECT_TRUE(game.ads().bannerViewB1->on_screen());
}

TEST(Banners, SecondBannerLoadsOnlyWhenDualBannersAreUsed) {
    for (const bool dual : {true, false}) {
        SCOPED_TRACE(dual ? "dual banners" : "one banner");
        AdGameOptions options;
        // These settings decide which loads start-up makes, so they are placed before the first
        // frame; changed after construction, they would come too late for the loads counted below.
        options.configure = [dual](MobAdsNetwork& ads) {
            ads.DualBannerUsed = dual;
            ads.bannerTypeB2 = AdSizes::SmartBanner;
            ads.bannerPositionB2 = platform::AdPosition::bottom;
        };
        // One game at a time: the managers are single-instance across the whole process.
        AdGame game(options);
        // The standard banner and the medium rectangle make two loads, and the second banner adds
        // a third.
        EXPECT_EQ(game.app.primo().waiting_loads(AdFormat::banner), dual ? 3u : 2u);
        // No load has been answered yet, so the view exists from the moment its load starts and
        // already has its size and position.
        ASSERT_EQ(static_cast<bool>(game.ads().bannerViewB2), dual);
        if (dual) {
            EXPECT_EQ(game.ads().bannerViewB2->size(), platform::AdSize::smart_banner);
            EXPECT_EQ(game.ads().bannerViewB2->position(), platform::AdPosition::bottom);
        }
    }
}

}  // namespace
}  // namespace game
