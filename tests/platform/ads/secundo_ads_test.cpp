/*
 * Drives the Secundo ad network inside an AdTestApp through initialising, loading and showing, and
 * compares what its listener hears with an exact list of text lines. The fixture's helpers bring
 * the network to an initialised or loaded state and then clear that list, so a test sees only the
 * notifications of its own steps. The steps have an order: initialise, load, have the load
 * decided, show, close the full screen. Tests step the app's frames or seconds before they read
 * the list.
 */
#include "platform/ads/secundo_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/ads/ad_test_app.h"

namespace platform {
namespace {

using testing::AdTestApp;
using testing::AdTestOptions;

/// Writes every notification down as one line.
class RecordingListener : public SecundoInitializationListener, public SecundoLoadListener, public SecundoShowListener {
public:
    void on_initialization_complete() override { heard.push_back("initialized"); }
    // The error code is left unnamed and is not written down, here and in the other failure
    // callbacks, so the tests pin the message text only.
    void on_initialization_failed(SecundoInitializationError, const std::string& message) override {
        heard.push_back("initialization failed: " + message);
    }
    void on_ads_ad_loaded(const std::string& placement) override { heard.push_back("loaded " + placement); }
    void on_ads_failed_to_load(const std::string& placement, SecundoLoadError, const std::string& message) override {
        heard.push_back("load failed " + placement + ": " + message);
    }
    void on_ads_show_failure(const std::string& placement, SecundoShowError, const std::string& message) override {
        heard.push_back("show failed " + placement + ": " + message);
    }
    void on_ads_show_start(const std::string& placement) override { heard.push_back("start " + placement); }
    void on_ads_show_click(const std::string& placement) override { heard.push_back("click " + placement); }
    void on_ads_show_complete(const std::string& placement, SecundoShowCompletionState state) override {
        // Any state other than completed is written as skipped.
        heard.push_back("complete " + placement +
                        (state == SecundoShowCompletionState::completed ? " completed" : " skipped"));
    }

    // All placements and kinds of notification share this one list, so comparing it checks their
    // order as well as their presence.
    std::vector<std::string> heard;
};

class SecundoAdsTest : public ::testing::Test {
protected:
    // Leaves the network initialised and the list empty. It may be called again on an initialised
    // network, as the rewarded test does in each round.
    void initialize() {
        app.secundo().initialize("game-7", true, listener);
        app.step_frames(1);
        ASSERT_TRUE(app.secundo().is_initialized());
        listener->heard.clear();
    }
    // Leaves the placement ready for one show. The network must be initialised first, or the load
    // fails instead of waiting for a decision.
    void load(const std::string& placement) {
        app.secundo().load(placement, listener);
        // The load waits until the test decides it. A true result shows that a waiting load was
        // found for this placement, and the step after it lets the outcome be reported before the
        // list is cleared.
        ASSERT_TRUE(app.secundo().decide_load(placement, LoadOutcome::fill()));
        app.step_frames(1);
        listener->heard.clear();
    }

    AdTestApp app;
    // The test holds the listener by shared pointer, so it can drop its own reference while an
    // advert is showing.
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(SecundoAdsTest, InitialisesWithAGameIdentifierAndRefusesAnEmptyOne) {
    app.secundo().initialize("", false, listener);
    app.step_frames(1);
    EXPECT_FALSE(app.secundo().is_initialized());
    EXPECT_EQ(listener->heard, std::vector<std::string>{"initialization failed: The game identifier is empty."});

    // Initialising with a proper identifier after the refusal shows that a failed attempt does not
    // block a later one.
    initialize();
    EXPECT_EQ(app.secundo().game_id(), "game-7");
    EXPECT_TRUE(app.secundo().test_mode());
}

// Takes the three reasons in turn: no initialisation, no load for the placement, and a failure
// scripted for a placement that is otherwise ready.
TEST_F(SecundoAdsTest, ShowsReportWhyTheyCannotStart) {
    app.secundo().show("Rewarded_Android", listener);
    app.step_frames(1);
    EXPECT_EQ(listener->heard,
              std::vector<std::string>{"show failed Rewarded_Android: The network is not initialised."});

    initialize();
    load("Interstitial_Android");
    app.secundo().show("Rewarded_Android", listener);
    // The placement has loaded by now, so the failure heard can come only from the script and not
    // from a missing load.
    app.secundo().fail_next_show("Interstitial_Android", "scripted failure");
    app.secundo().show("Interstitial_Android", listener);
    app.step_frames(1);

    EXPECT_EQ(listener->heard, (std::vector<std::string>{
                                   "show failed Rewarded_Android: The placement has not loaded.",
                                   "show failed Interstitial_Android: scripted failure",
                               }));
    // A show that failed must not leave a full screen open behind it.
    EXPECT_FALSE(app.screen().full_screen_showing());
}

TEST_F(SecundoAdsTest, LoadBeforeInitialisationFails) {
    app.secundo().load("Interstitial_Android", listener);
    app.step_frames(1);
    EXPECT_EQ(listener->heard,
              std::vector<std::string>{"load failed Interstitial_Android: The network is not initialised."});
    // The refused load must not stay queued, where it could be decided after a later
    // initialisation.
    EXPECT_EQ(app.secundo().waiting_loads("Interstitial_Android"), 0u);
}

TEST_F(SecundoAdsTest, RewardedPlacementCompletesOnlyWhenWatchedToTheEnd) {
    struct Case {
        double watched_seconds;
        const char* expected;
    };
    // The two lengths lie on either side of the watching time that earns a completion: 2.0 s is
    // too short and 5.5 s is enough. Both rounds run on the same app, so each one initialises and
    // loads again.
    for (const Case& c : {Case{2.0, "complete Rewarded_Android skipped"}, Case{5.5, "complete Rewarded_Android completed"}}) {
        SCOPED_TRACE(c.watched_seconds);
        initialize();
        load("Rewarded_Android");
        app.secundo().show("Rewarded_Android", listener);
        app.step_seconds(c.watched_seconds);
        // Closing the screen ends the show in both rounds; the time stepped before it decides
        // whether the line reads skipped or completed.
        app.screen().close_full_screen();
        app.step_frames(1);
        EXPECT_EQ(listener->heard, (std::vector<std::string>{"start Rewarded_Android", c.expected}));
        EXPECT_FALSE(app.secundo().placement_loaded("Rewarded_Android")) << "a placement shows once per load";
        listener->heard.clear();
    }
}

TEST_F(SecundoAdsTest, RepeatedNotificationsBringTheCompletionTwice) {
    initialize();
    load("Rewarded_Android");
    // Switched on after the helpers have run, so it bears on the show alone. The start is still
    // expected once and only the completion twice, which code that grants a reward has to
    // withstand.
    app.secundo().repeat_notifications(true);
    app.secundo().show("Rewarded_Android", listener);
    app.step_seconds(5.5);
    app.screen().close_full_screen();
    app.step_frames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start Rewarded_Android", "complete Rewarded_Android completed",
                                                         "complete Rewarded_Android completed"}));
}

// No seconds are stepped before the close, yet the state is completed: an interstitial has no
// watching time to reach, unlike a rewarded placement.
TEST_F(SecundoAdsTest, InterstitialPlacementCompletesWhenClosedAndReportsClicks) {
    initialize();
    load("Interstitial_Android");
    app.secundo().show("Interstitial_Android", listener);
    app.screen().click_full_screen();
    app.screen().close_full_screen();
    app.step_frames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start Interstitial_Android", "click Interstitial_Android",
                                                         "complete Interstitial_Android completed"}));
}

TEST_F(SecundoAdsTest, AListenerThatIsGoneHearsNothing) {
    initialize();
    load("Interstitial_Android");
    app.secundo().show("Interstitial_Android", listener);
    // The weak pointer watches the listener without keeping it alive. Once the fixture's reference
    // is reset, its expiry proves that the running show holds no owning reference either.
    const std::weak_ptr<RecordingListener> gone = listener;
    listener.reset();
    // The close has to go through with nobody left to notify, and the screen must still come down.
    app.screen().close_full_screen();
    app.step_frames(1);
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(app.screen().full_screen_showing());
}

}  // namespace
}  // namespace platform
