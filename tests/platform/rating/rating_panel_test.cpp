/*
 * Plays the rating panel through taps, as a player would: choosing stars, sending, declining, and
 * trying to reach the game behind it. Four or five stars lead to a callback and then the store
 * page, fewer to a thank-you that closes by itself. Checks look at the scene's objects, the links
 * the device was asked to open and the game's own click count. The tap helpers return whether a
 * tap landed, so a false result is itself the evidence that a button was blocked or unusable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_overlay.h"
#include "platform/rating/rating_prompt.h"
#include "tests/platform/rating/rating_test_app.h"

namespace platform {
namespace {

using testing::RatingTestApp;

// Checked at compile time, so changing either order the wrong way stops the build instead of
// failing a test.
static_assert(RatingPrompt::sort_order < AdOverlay::sort_order, "an advert shown at the same moment covers the panel");

TEST(RatingPanel, SendOpensTheStoreAndTellsTheGameOnlyWithEnoughStars) {
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(::testing::Message() << stars << " stars");
        const bool to_store = stars >= 4;
        RatingTestApp app;
        std::vector<int> rated;
        // Stays unset if the callback never runs, which is different from a callback that ran when
        // no link had been opened.
        std::optional<std::size_t> links_before_callback;
        app.prompt().set_on_rated([&](int given) {
            rated.push_back(given);
            // Notes the number of links at the moment of the call; the final list alone could not
            // show which came first.
            links_before_callback = app.device().opened_urls().size();
        });
        app.open_panel();
        ASSERT_TRUE(app.tap_star(stars));
        ASSERT_TRUE(app.tap("RatingSendButton"));

        if (to_store) {
            EXPECT_EQ(rated, std::vector<int>{stars}) << "the game hears of a rating that leads to the store";
            EXPECT_EQ(links_before_callback, 0u) << "the game hears of it before the store page opens";
            EXPECT_EQ(app.device().opened_urls(), std::vector<std::string>{"market://details?id=com.nocturne.stunts"});
            EXPECT_FALSE(app.prompt().showing()) << "the panel closes as the store opens";
            // The rest of the loop is about the thank-you, which ratings of four and five stars do
            // not get.
            continue;
        }
        EXPECT_TRUE(rated.empty()) << "a low rating does not call back into the game";
        EXPECT_TRUE(app.device().opened_urls().empty()) << "a low rating opens no link";
        EXPECT_NE(app.find("RatingThanks"), nullptr) << "a low rating is thanked";
        EXPECT_EQ(app.find("RatingSendButton"), nullptr) << "the thank-you replaces the stars and buttons";
        // Under a panel that holds the time scale at 0, the thank-you still closes in real time (2 s).
        app.engine().clock().set_time_scale(0.0);
        // 1.9 seconds is just short of the limit, and the 0.2 below brings the total to 2.1, just
        // past it.
        app.step_seconds(1.9);
        EXPECT_TRUE(app.prompt().showing()) << "the thank-you stays up for its time";
        app.step_seconds(0.2);
        EXPECT_FALSE(app.prompt().showing()) << "the thank-you closes after 2 real seconds";
    }
}

TEST(RatingPanel, StarsLightUpToTheLastOneTapped) {
    // Taps are made in this order and the last one decides: {5, 2} ends with two lit stars, so a
    // lower tap has to put higher stars out again.
    struct Case {
        std::vector<int> taps;
        int lit;
    };
    const std::vector<Case> cases = {{{}, 0}, {{1}, 1}, {{3}, 3}, {{5}, 5}, {{5, 2}, 2}, {{2, 4}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.taps.size() << " taps, ending on star " << c.lit);
        RatingTestApp app;
        app.open_panel();
        // Read before the first tap, so it is the unlit colour whatever shade the panel uses.
        const engine::Vec4 unlit = app.star_colour(5);
        for (int star : c.taps) ASSERT_TRUE(app.tap_star(star));
        for (int star = 1; star <= 5; ++star) {
            if (star <= c.lit) {
                EXPECT_NE(app.star_colour(star), unlit) << "star " << star << " should be lit";
                // Compared with star 1, which is lit in each case that lights any star.
                EXPECT_EQ(app.star_colour(star), app.star_colour(1)) << "lit stars look alike";
            } else {
                EXPECT_EQ(app.star_colour(star), unlit) << "star " << star << " should be unlit";
            }
        }
    }
}

TEST(RatingPanel, SendIsUnusableUntilAStarIsChosenAndEachShowingStartsAfresh) {
    // Without gaps the second showing needs neither waiting nor extra requests, which keeps the
    // test about the panel's state.
    RatingTestApp app(testing::no_gaps());
    app.open_panel();
    const engine::Vec4 unlit = app.star_colour(1);
    // The tap reports that it did not land, and the next line makes sure that it did not close the
    // panel either.
    EXPECT_FALSE(app.tap("RatingSendButton")) << "Send takes no tap before a star is chosen";
    EXPECT_TRUE(app.prompt().showing());

    // A choice left behind with Not now is not there the next time.
    ASSERT_TRUE(app.tap_star(4));
    ASSERT_TRUE(app.tap("RatingNotNowButton"));
    app.prompt().request_review();
    ASSERT_TRUE(app.prompt().showing()) << "with no gaps set, the next request shows the panel again";
    for (int star = 1; star <= 5; ++star) EXPECT_EQ(app.star_colour(star), unlit) << "star " << star << " starts unlit";
    EXPECT_FALSE(app.tap("RatingSendButton")) << "Send is unusable again until a star is chosen";

    ASSERT_TRUE(app.tap_star(2));
    // The same button now takes the tap, so the two refusals above were due to the missing star
    // and not to a button that never works.
    EXPECT_TRUE(app.tap("RatingSendButton")) << "a chosen star makes Send usable";
}

TEST(RatingPanel, NotNowClosesWithoutRatingOrLink) {
    RatingTestApp app;
    int callbacks = 0;
    app.prompt().set_on_rated([&](int) { ++callbacks; });
    app.open_panel();
    // Lights the highest star first, so that Not now has a choice to throw away; five stars sent
    // would have opened the store.
    ASSERT_TRUE(app.tap_star(5));
    ASSERT_TRUE(app.tap("RatingNotNowButton"));
    EXPECT_FALSE(app.prompt().showing());
    EXPECT_EQ(app.find("RatingPanel"), nullptr) << "the panel is hidden";
    EXPECT_EQ(callbacks, 0) << "Not now sends nothing, whatever star was lit";
    EXPECT_TRUE(app.device().opened_urls().empty());
    EXPECT_EQ(app.prefs().get_int("RatingPrompt.Rated"), 0) << "the player may still be asked later";
}

TEST(RatingPanel, BlocksPointersToTheGameWhileItShows) {
    RatingTestApp app;
    app.open_panel();
    // Two buttons are tried because different parts cover them: the card hides the middle, while
    // the corner lies outside it.
    EXPECT_FALSE(app.tap("GameButton")) << "the card covers the game's button in the middle";
    EXPECT_FALSE(app.tap("GameCornerButton")) << "the blocker covers the rest of the screen";
    // One star is too few for the store, so sending it swaps the stars for the thank-you and keeps
    // the panel open.
    ASSERT_TRUE(app.tap_star(1));
    ASSERT_TRUE(app.tap("RatingSendButton"));
    EXPECT_FALSE(app.tap("GameCornerButton")) << "the thank-you blocks the game too";
    EXPECT_EQ(app.game_clicks, 0);

    // Longer than the 2 seconds the thank-you stays, so the panel has closed by itself.
    app.step_seconds(2.5);
    EXPECT_TRUE(app.tap("GameButton")) << "the game takes taps again once the panel closed";
    EXPECT_TRUE(app.tap("GameCornerButton"));
    // One click per tap after closing; the blocked taps were dropped and not delivered late.
    EXPECT_EQ(app.game_clicks, 2);
}

TEST(RatingPanel, StaysUpThroughASceneLoad) {
    RatingTestApp app;
    app.open_panel();
    app.start_scene("Other");
    // Confirms that the load really removed the old scene's objects, without which the surviving
    // panel would prove nothing.
    EXPECT_EQ(app.find("GameCanvas"), nullptr) << "the game's scene is gone";
    EXPECT_TRUE(app.prompt().showing()) << "the panel's canvas outlives scene loads";
    // Goes on to choose and send, since a panel that is still drawn could have lost its input in
    // the load.
    ASSERT_TRUE(app.tap_star(5));
    ASSERT_TRUE(app.tap("RatingSendButton"));
    EXPECT_EQ(app.device().opened_urls().size(), 1u);
}

}  // namespace
}  // namespace platform
