/*
 * Checks when a review request may show the rating panel: enough counted events at first, then
 * enough passed-over requests together with enough real time, and never after a rating was sent.
 * Each case builds its own app, so counters do not leak from one to the next. Tests drive the
 * prompt through its public calls and taps, then compare whether it shows with the counters it
 * keeps in the preferences store.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rating/rating_prompt.h"
#include "tests/platform/rating/rating_test_app.h"

namespace platform {
namespace {

using testing::RatingTestApp;

TEST(RatingPromptConditions, ShowsOnlyOnceEnoughEventsWereCounted) {
    struct Case {
        int events;
        bool shows;
    };
    // 2 and 3 sit on either side of the threshold, and 7 shows that the condition is "at least",
    // not "exactly".
    const std::vector<Case> cases = {{0, false}, {2, false}, {3, true}, {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.events << " events counted");
        RatingTestApp app;  // three events before the first showing by default
        for (int i = 0; i < c.events; ++i) app.prompt().count_custom_event();
        app.prompt().request_review();
        EXPECT_EQ(app.prompt().showing(), c.shows);
        // Looks for the object in the scene as well, so a prompt that merely claims to show would
        // fail.
        EXPECT_EQ(app.find("RatingPanel") != nullptr, c.shows) << "the panel object follows the prompt's answer";
        EXPECT_EQ(app.prefs().get_int("RatingPrompt.Events"), c.events) << "every counted event is stored";
    }
}

TEST(RatingPromptConditions, WaitsForRequestsAndRealTimeBeforeShowingAgain) {
    // Seconds and requests vary separately, so each of the two conditions gets a case in which it
    // alone holds the panel back.
    struct Case {
        const char* what;
        double real_seconds_after_not_now;
        int requests;
        bool shows;
    };
    // Defaults: three requests passed over and 300 real seconds between showings.
    const std::vector<Case> cases = {
        {"the third request is still passed over", 400.0, 3, false},
        {"the fourth request after the time is up shows it", 400.0, 4, true},
        {"enough requests but too little time", 100.0, 4, false},
        {"many requests cannot make up for the time", 299.0, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatingTestApp app;
        app.open_panel();
        // Closing the panel this way sends no rating, so it may come back; the gap is then
        // measured from this showing.
        ASSERT_TRUE(app.tap("RatingNotNowButton"));
        // The game asks under panels that hold the time scale at 0: the gap is real time.
        app.engine().clock().set_time_scale(0.0);
        app.step_seconds(c.real_seconds_after_not_now);
        // Stops as soon as the panel shows. With 4 requests and 400 seconds, the first three are
        // passed over and the fourth opens it.
        for (int i = 0; i < c.requests && !app.prompt().showing(); ++i) app.prompt().request_review();
        EXPECT_EQ(app.prompt().showing(), c.shows);
    }
}

TEST(RatingPromptConditions, NeverShowsAgainOnceARatingWasSent) {
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(::testing::Message() << stars << " stars sent");
        // With the gaps between showings removed, the sent rating is the one thing left that can
        // hold the panel back.
        RatingTestApp app(testing::no_gaps());
        app.open_panel();
        ASSERT_TRUE(app.tap_star(stars));
        ASSERT_TRUE(app.tap("RatingSendButton"));
        // One to three stars leave a thank-you on screen for a while; this lets it close, so
        // showing() below speaks of new showings.
        app.step_seconds(1000.0);
        for (int i = 0; i < 20; ++i) {
            app.prompt().count_custom_event();
            app.prompt().request_review();
        }
        EXPECT_FALSE(app.prompt().showing()) << "a player who rated is never asked again";
        EXPECT_EQ(app.prefs().get_int("RatingPrompt.Rated"), 1);
    }
}

TEST(RatingPromptConditions, ARequestWhileThePanelShowsChangesNothing) {
    RatingTestApp app;
    app.open_panel();
    app.prompt().request_review();
    EXPECT_EQ(app.prefs().get_int("RatingPrompt.Shown"), 1) << "the showing already under way is not counted twice";
    // A request that finds the panel open is not a passed-over one either, so it brings the next
    // showing no closer.
    EXPECT_EQ(app.prefs().get_int("RatingPrompt.PassedOver"), 0);
    EXPECT_TRUE(app.prompt().showing());
}

// What a later run finds in the store decides, and what the request leaves there.
TEST(RatingPromptConditions, KeepsItsStateInTheStoreUnderItsOwnKeys) {
    using Values = std::map<std::string, int>;
    // The after values name just the keys a case cares about. An expected 0 is also met by a key
    // that was never written, because an absent key reads as 0.
    struct Case {
        const char* what;
        Values stored;
        bool shows;
        Values after;
    };
    // The last two cases are neighbours: with 2 passed over, this request becomes the third and is
    // refused; with 3 it shows the panel and sets the count back to 0.
    const std::vector<Case> cases = {
        {"an empty store", {}, false, {{"RatingPrompt.Shown", 0}, {"RatingPrompt.PassedOver", 0}}},
        {"enough events from earlier runs",
         {{"RatingPrompt.Events", 3}},
         true,
         {{"RatingPrompt.Shown", 1}, {"RatingPrompt.PassedOver", 0}}},
        {"rated in an earlier run",
         {{"RatingPrompt.Events", 9}, {"RatingPrompt.Rated", 1}},
         false,
         {{"RatingPrompt.Shown", 0}}},
        {"shown before, too few requests since",
         {{"RatingPrompt.Events", 5}, {"RatingPrompt.Shown", 1}, {"RatingPrompt.PassedOver", 2}},
         false,
         {{"RatingPrompt.Shown", 1}, {"RatingPrompt.PassedOver", 3}}},
        {"shown before in another run, enough requests since: no real-time gap carries over",
         {{"RatingPrompt.Events", 5}, {"RatingPrompt.Shown", 1}, {"RatingPrompt.PassedOver", 3}},
         true,
         {{"RatingPrompt.Shown", 2}, {"RatingPrompt.PassedOver", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatingTestApp app;
        // Puts in place what an earlier run would have saved. No panel has been shown in this app
        // yet, so there is no real-time gap to wait for.
        for (const auto& [key, value] : c.stored) app.prefs().set_int(key, value);
        app.prompt().request_review();
        EXPECT_EQ(app.prompt().showing(), c.shows);
        for (const auto& [key, value] : c.after) EXPECT_EQ(app.prefs().get_int(key), value) << "store key " << key;
    }
}

TEST(RatingPromptSetup, NeedsTheUiModule) {
    harness::TestApp app;  // store and device services, but no UI
    // The error has to come when the prompt is added, so a wrong setup fails at startup and not at
    // the first showing.
    EXPECT_THROW(add_rating_prompt(app.engine()), std::logic_error) << "the panel cannot be drawn without the UI";
}

}  // namespace
}  // namespace platform
