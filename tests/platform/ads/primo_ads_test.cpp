/*
 * Pins down how the Primo advert network behaves towards a game: on which thread it calls back,
 * when loads, rewards and closes are reported, and which calls it refuses. Results of load() and
 * show() come through callbacks while a later frame is stepped, so the tests step frames before
 * they look. With scripted decisions a test settles each load through decide_load(); with
 * simulated ones the latency, the injected failures and the fill rate settle it. Taps and closes
 * by the player are made on the shared AdScreen. The callbacks write to lists and counters that
 * belong to the test.
 */
#include "platform/ads/primo_ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/ads/ad_test_app.h"

namespace platform {
namespace {

using testing::AdTestApp;
using testing::AdTestOptions;

/// What a load callback saw.
struct LoadResult {
    // Set when the load filled; a failed load brings the error instead.
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
    // Taken inside the callback, so a test can compare it with its own thread.
    std::thread::id thread;
};

// The callback keeps a reference to the list, so the list has to outlive every load that has not
// reported yet. Several loads may share one list, which then shows the order of their results.
PrimoAds::LoadCallback record_into(std::vector<LoadResult>& results) {
    return [&results](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        results.push_back(LoadResult{std::move(ad), std::move(error), std::this_thread::get_id()});
    };
}

/// The events of one advert, in the order they arrived.
class EventRecorder {
public:
    // Takes over the advert's event callbacks. They hold this object's address, so it must neither
    // move nor go away while events can still arrive. Payments and failures carry their details in
    // the text, as in "paid 1500 USD".
    explicit EventRecorder(FullScreenAd& ad) {
        ad.on_ad_full_screen_content_opened = [this] { names.push_back("opened"); };
        ad.on_ad_impression_recorded = [this] { names.push_back("impression"); };
        ad.on_ad_paid = [this](const AdValue& value) {
            names.push_back("paid " + std::to_string(value.value_micros) + " " + value.currency_code);
        };
        ad.on_ad_clicked = [this] { names.push_back("clicked"); };
        ad.on_ad_full_screen_content_closed = [this] { names.push_back("closed"); };
        ad.on_ad_full_screen_content_failed = [this](const AdError& error) { names.push_back("failed " + error.message); };
    }
    std::vector<std::string> names;
};

// Loads one advert from request to result within a single frame. It also switches the whole app to
// main-thread events, which the tests that call it rely on for their own callbacks. If no result
// came, the failure is recorded and null is returned.
std::shared_ptr<FullScreenAd> load_now(AdTestApp& app, AdFormat format) {
    std::vector<LoadResult> results;
    app.primo().set_raise_ad_events_on_main_thread(true);
    app.primo().load(format, "unit", AdRequest{}, record_into(results));
    EXPECT_TRUE(app.primo().decide_load(format, LoadOutcome::fill("filled for the test")));
    app.step_frames(1);
    EXPECT_EQ(results.size(), 1u) << "one load gives one result";
    return results.empty() ? nullptr : results.front().ad;
}

TEST(PrimoAds, InitialisationCallsBackOnAnotherThreadAndHandsOverToTheMainOne) {
    AdTestApp app;
    const std::thread::id main_thread = std::this_thread::get_id();
    // Empty means that the callback has not run yet, which tells "too early" apart from "on the
    // wrong thread".
    std::optional<std::thread::id> callback_thread;
    std::optional<std::thread::id> handed_over_thread;
    app.primo().initialize([&](const InitializationStatus&) {
        callback_thread = std::this_thread::get_id();
        app.primo().run_on_main_thread([&] { handed_over_thread = std::this_thread::get_id(); });
    });
    // The test settings give initialisation no time at all, and it still has to wait for a frame.
    EXPECT_FALSE(callback_thread) << "initialisation never completes inside the call";

    app.step_frames(1);

    // Both steps have to finish within the one frame. This is an ASSERT because reading an empty
    // optional below would be undefined.
    ASSERT_TRUE(callback_thread && handed_over_thread);
    EXPECT_NE(*callback_thread, main_thread) << "the completion callback comes from the network's own thread";
    EXPECT_EQ(*handed_over_thread, main_thread) << "what it hands over runs on the main thread";
    EXPECT_TRUE(app.primo().initialized());
}

TEST(PrimoAds, EventsComeFromAWorkerThreadUntilTheGameAsksForTheMainOne) {
    for (const bool on_main_thread : {false, true}) {
        // A new app for each turn, so the thread setting of the first cannot carry over to the
        // second.
        AdTestApp app;
        app.primo().set_raise_ad_events_on_main_thread(on_main_thread);
        std::vector<LoadResult> results;
        app.primo().load(AdFormat::interstitial, "unit", AdRequest{}, record_into(results));
        app.primo().decide_load(AdFormat::interstitial, LoadOutcome::fill());
        EXPECT_TRUE(results.empty()) << "a decided load still reports at the start of the next frame";
        app.step_frames(1);
        ASSERT_EQ(results.size(), 1u);
        // Compares two truth values: with the switch off the threads must differ, with it on they
        // must be the same.
        EXPECT_EQ(results[0].thread == std::this_thread::get_id(), on_main_thread)
            << "main-thread events switched " << (on_main_thread ? "on" : "off");
    }
}

TEST(PrimoAds, SimulatedLoadsCountRealTimeEvenWhileTheGameIsFrozen) {
    AdTestOptions options;
    options.decisions = AdDecisions::simulated;
    // Replaces the zero latency of the test settings. The options are read while the app is built,
    // so they have to be complete before that.
    options.settings.primary.load_latency_seconds = 1.0;
    AdTestApp app(options);
    app.engine().clock().set_time_scale(0.0);
    std::vector<LoadResult> results;
    app.primo().set_raise_ad_events_on_main_thread(true);
    app.primo().load(AdFormat::rewarded, "unit", AdRequest{}, record_into(results));

    // A frame is 1/60 s, so 59 of them make about 0.983 s and the next one completes the second.
    app.step_frames(59);
    EXPECT_TRUE(results.empty()) << "59 frames are less than the 1 s latency";
    app.step_frames(1);
    ASSERT_EQ(results.size(), 1u) << "the 60th frame reaches 1 s of real time";
    EXPECT_TRUE(results[0].ad && !results[0].error) << "a fill rate of 1 always fills";
}

TEST(PrimoAds, InjectedLoadFailuresComeFirstThenTheFillRateDecides) {
    AdTestOptions options;
    options.decisions = AdDecisions::simulated;
    options.settings.primary.load_failures["interstitial"] = 2;
    AdTestApp app(options);
    std::vector<LoadResult> results;
    // With two failures set, the three loads come out as fail, fail, fill. No decide_load() is
    // needed, as the decisions are simulated.
    for (int i = 0; i < 3; ++i) app.primo().load(AdFormat::interstitial, "unit", AdRequest{}, record_into(results));
    app.primo().load(AdFormat::rewarded, "unit", AdRequest{}, record_into(results));
    app.step_frames(2);

    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].error && results[1].error) << "the first two interstitial loads are set to fail";
    EXPECT_TRUE(results[2].ad) << "the third interstitial load fills";
    // The rewarded load was requested last and is read at index 3, so results are expected in the
    // order of the requests.
    EXPECT_TRUE(results[3].ad) << "failures injected for interstitials leave rewarded loads alone";
}

TEST(PrimoAds, TheSameSeedGivesTheSameFills) {
    // Builds a new app on each call, so the random numbers start again from the same seed. The
    // outcome is one letter per load, such as "F-F", which makes two runs easy to compare.
    const auto fills = [] {
        AdTestOptions options;
        options.decisions = AdDecisions::simulated;
        options.settings.primary.fill_rate = 0.5;
        AdTestApp app(options);
        std::vector<LoadResult> results;
        for (int i = 0; i < 40; ++i) app.primo().load(AdFormat::interstitial, "unit", AdRequest{}, record_into(results));
        app.step_frames(2);
        std::string pattern;
        for (const LoadResult& result : results) pattern += result.ad ? 'F' : '-';
        return pattern;
    };
    const std::string first = fills();
    EXPECT_EQ(first, fills()) << "fills are drawn from the engine's seeded random numbers";
    // Two equal runs would prove little if every load had the same outcome, so both kinds have to
    // occur.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos) << "a fill rate of 0.5 should both fill and miss in 40 loads";
}

TEST(PrimoAds, RewardedAdvertPaysAfterItsWatchTimeBeforeItCloses) {
    AdTestApp app;
    const std::shared_ptr<FullScreenAd> ad = load_now(app, AdFormat::rewarded);
    ASSERT_TRUE(ad);
    EventRecorder events(*ad);
    int rewards = 0;
    // Set after loading and before showing, so the whole watch time runs with the game frozen.
    app.engine().clock().set_time_scale(0.0);
    ad->show([&](const Reward&) { ++rewards; });
    // True as soon as show() returns, before any event has been delivered.
    EXPECT_FALSE(ad->can_show_ad()) << "an advert shows once";
    app.step_frames(1);
    EXPECT_EQ(events.names, (std::vector<std::string>{"opened", "impression", "paid 1500 USD"}));
    ASSERT_TRUE(app.screen().seconds_until_watched());

    // Together with the frame above this makes about 4.92 s, just short of the 5 s; the next 0.2 s
    // passes the mark.
    app.step_seconds(4.9);
    EXPECT_EQ(rewards, 0) << "the reward takes 5 s of real time";
    app.step_seconds(0.2);
    EXPECT_EQ(rewards, 1) << "the reward comes once the advert has been watched for 5 s, time scale 0 or not";
    EXPECT_TRUE(app.screen().full_screen_showing()) << "paying does not close the advert";

    app.screen().close_full_screen();
    app.step_frames(1);
    EXPECT_EQ(events.names.back(), "closed");
    // Closing a watched advert must not pay a second time.
    EXPECT_EQ(rewards, 1);
}

// With repeats on, the network reports some events twice for a single showing, so game code can be
// tried against duplicate callbacks.
TEST(PrimoAds, RepeatedNotificationsBringTheRewardAndTheCloseTwice) {
    AdTestApp app;
    app.primo().repeat_notifications(true);
    const std::shared_ptr<FullScreenAd> ad = load_now(app, AdFormat::rewarded);
    ASSERT_TRUE(ad);
    EventRecorder events(*ad);
    int rewards = 0;
    ad->show([&](const Reward&) { ++rewards; });
    // Past the 5 s watch time, so the reward is due before the advert closes.
    app.step_seconds(5.5);
    ad->destroy();  // the game reloads at the first close: the repeat still comes, as from a careless SDK
    app.screen().close_full_screen();
    app.step_frames(1);
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "closed"), 2);
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "opened"), 1) << "only rewards and closes repeat";
}

TEST(PrimoAds, ClosingEarlyPaysNothing) {
    AdTestApp app;
    const std::shared_ptr<FullScreenAd> ad = load_now(app, AdFormat::rewarded_interstitial);
    int rewards = 0;
    ad->show([&](const Reward&) { ++rewards; });
    app.step_seconds(2.0);
    app.screen().close_full_screen();
    // This takes the total to 7 s, beyond the 5 s mark, so a watch timer that ran on after the
    // close would show up as a reward.
    app.step_seconds(5.0);
    EXPECT_EQ(rewards, 0) << "an advert closed after 2 s of 5 pays no reward";
}

// These shows fail at run time and are reported through the failure event, not by an exception.
// Three adverts are loaded first, so that each can fail for a different reason.
TEST(PrimoAds, ShowsTheNetworkCannotMakeAreReportedAsFailures) {
    AdTestApp app;
    const std::shared_ptr<FullScreenAd> first = load_now(app, AdFormat::interstitial);
    const std::shared_ptr<FullScreenAd> second = load_now(app, AdFormat::app_open);
    const std::shared_ptr<FullScreenAd> third = load_now(app, AdFormat::interstitial);
    EventRecorder first_events(*first);
    EventRecorder second_events(*second);
    EventRecorder third_events(*third);
    // Applies to the next show of this format, whichever advert makes it, which is why third has
    // to go before first.
    app.primo().fail_next_show(AdFormat::interstitial, "scripted failure");

    third->show();  // takes the scripted failure
    first->show();
    second->show();  // the first is still on screen
    app.step_frames(1);
    // The advert is also still on screen at this point, yet the expected message is the one about
    // having been shown, so that reason takes precedence.
    first->show();  // shown already
    app.step_frames(1);

    EXPECT_EQ(third_events.names, std::vector<std::string>{"failed scripted failure"});
    // The whole list is compared: a show that fails must not report an opening or an impression as
    // well.
    EXPECT_EQ(second_events.names, std::vector<std::string>{"failed Another full-screen advert is on screen."});
    EXPECT_EQ(first_events.names.back(), "failed The advert has already been shown.");
    EXPECT_TRUE(third->can_show_ad()) << "an advert that failed to show may be tried again";
}

// Misuse is answered by an exception from the call itself, so no frame is stepped before the
// checks.
TEST(PrimoAds, RefusesCallsThatCanNeverWork) {
    AdTestApp app;
    const std::shared_ptr<FullScreenAd> rewarded = load_now(app, AdFormat::rewarded);
    const std::shared_ptr<FullScreenAd> interstitial = load_now(app, AdFormat::interstitial);
    EXPECT_THROW(rewarded->show(), AdSdkError) << "a rewarded advert needs its reward callback";
    EXPECT_THROW(interstitial->show([](const Reward&) {}), AdSdkError) << "an interstitial pays no reward";
    interstitial->destroy();
    EXPECT_THROW(interstitial->show(), AdSdkError) << "a destroyed advert cannot be shown";
    EXPECT_THROW(app.primo().load(AdFormat::banner, "unit", AdRequest{}, nullptr), AdSdkError);
}

TEST(PrimoAds, DestroyedAdvertsSendNoMoreEventsUnlessOnScreen) {
    AdTestApp app;
    const std::shared_ptr<FullScreenAd> waiting = load_now(app, AdFormat::interstitial);
    const std::shared_ptr<FullScreenAd> shown = load_now(app, AdFormat::interstitial);
    EventRecorder waiting_events(*waiting);
    EventRecorder shown_events(*shown);
    waiting->destroy();
    EXPECT_FALSE(waiting->can_show_ad());

    shown->show();
    shown->destroy();  // a reload while it is on screen
    app.step_frames(1);
    // The tap and the close happen between two frames, and the next frame must deliver both in
    // that order.
    app.screen().click_full_screen();
    app.screen().close_full_screen();
    app.step_frames(1);

    // This advert was destroyed before it was ever shown, so its recorder has nothing to report.
    EXPECT_TRUE(waiting_events.names.empty());
    EXPECT_EQ(shown_events.names, (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "clicked", "closed"}))
        << "an advert on screen reports until it closes, destroyed or not";
}

TEST(PrimoAds, BannerIsOnScreenOnlyOnceLoadedAndShown) {
    AdTestApp app;
    app.primo().set_raise_ad_events_on_main_thread(true);
    const std::shared_ptr<BannerView> banner =
        app.primo().create_banner_view("banner-unit", AdSize::medium_rectangle, AdPosition::bottom_left);
    int loaded_events = 0;
    banner->on_banner_ad_loaded = [&] { ++loaded_events; };
    banner->load(AdRequest{});
    // Comes before the load is settled: the wish to be shown is remembered until the banner fills.
    banner->show();
    EXPECT_TRUE(app.screen().banners().empty()) << "nothing is drawn before the load fills";

    app.primo().decide_load(AdFormat::banner, LoadOutcome::fill());
    app.step_frames(1);
    ASSERT_EQ(app.screen().banners().size(), 1u);
    EXPECT_EQ(loaded_events, 1);
    EXPECT_TRUE(app.screen().banners()[0].visible) << "shown before it loaded, it appears when it loads";
    EXPECT_EQ(app.screen().banners()[0].position, AdPosition::bottom_left);

    banner->hide();
    // Hiding keeps the entry in the list and only marks it invisible, while destroying removes it.
    // Both take effect without a frame.
    EXPECT_FALSE(app.screen().banners()[0].visible);
    banner->destroy();
    EXPECT_TRUE(app.screen().banners().empty()) << "a destroyed banner leaves the screen";
}

TEST(PrimoAds, BannerThatLoadsWithoutAShowWaitsHidden) {
    AdTestApp app;
    const std::shared_ptr<BannerView> banner = app.primo().create_banner_view("unit", AdSize::banner, AdPosition::top);
    banner->load(AdRequest{});
    app.primo().decide_load(AdFormat::banner, LoadOutcome::fill());
    app.step_frames(1);
    // The banner has its place in the list as soon as it fills; only the missing show() keeps it
    // out of sight.
    ASSERT_EQ(app.screen().banners().size(), 1u);
    EXPECT_FALSE(app.screen().banners()[0].visible);
    EXPECT_FALSE(banner->on_screen());
}

}  // namespace
}  // namespace platform
