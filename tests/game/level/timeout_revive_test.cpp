// The clock running out, the failed panel and the way back into the level by adverts.
#include <gtest/gtest.h>

#include "content/levels/level_loader.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "platform/ads/ad_screen.h"
#include "tests/support/level_game.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using harness::click;
using harness::level_reports;
using harness::shown;
using harness::play_through_countdown;

// Reads the text the clock last wrote, not the time left. The two can differ: once the time is
// below zero, the text stays as it was.
std::string display(LevelGame& game) { return game.timer().TimeValue->text(); }

// The offer is judged by whether the button can be pressed, not by whether it is on screen, so a
// button that is shown but greyed out counts as not offered.
bool revive_offered(LevelGame& game) {
    return game.level().rewardButton->get_component<engine::Button>()->interactable();
}

float listener_volume(LevelGame& game) { return game.engine().module<engine::AudioSystem>()->listener_volume(); }

// Told by the listener component on the panels' camera being enabled. Its volume is a separate
// matter, which listener_volume reads.
bool ui_camera_hears(LevelGame& game) {
    return game.level().UICamera->get_component<engine::AudioListener>()->enabled();
}

TEST(TimeOut, FailsWithOneSecondLeftAndNeverShowsANegativeTime) {
    LevelGame game;
    play_through_countdown(game);
    GamePlay& level = game.level();
    engine::RigidBody& rider = *game.bike().body;
    // One long frame of 0.5 s takes 1.4 s down to 0.9 s. That is under the last second, so the
    // clock must fail the level and set the time to zero, although 0.9 s were left.
    game.timer().currentTimeLeft = 1.4f;

    game.step_frames(1, 0.5);
    EXPECT_EQ(game.timer().currentTimeLeft, 0.0f);
    EXPECT_EQ(display(game), "00:00");
    EXPECT_TRUE(game.timer().LevelFailedCheck);
    EXPECT_EQ(game.log().count("Level Failed Called By Function"), 1u) << "the level fails in that very frame";
    EXPECT_FALSE(shown(level.Input));
    EXPECT_TRUE(rider.is_kinematic()) << "the rider freezes where he is";
    EXPECT_TRUE(level.TimerOverText->active_self()) << "the failed panel will read as a time-out";
    EXPECT_FALSE(level.LevelFailedText->active_self());

    // The panel follows the failure by about 2 s, so 3 s are enough to see it. Over these many
    // frames the failure must stay single, which is why the report and the log line are counted
    // again below.
    game.step_seconds(3.0);
    EXPECT_TRUE(shown(level.GameOver));
    EXPECT_EQ(display(game), "00:00") << "below zero the display keeps its last text";
    EXPECT_EQ(level_reports(game, "Failed"), 1);
    EXPECT_EQ(game.log().count("Level Failed Called By Function"), 1u);
    EXPECT_FALSE(revive_offered(game)) << "no checkpoint beyond the first: no revive";
    EXPECT_EQ(game.engine().clock().time_scale(), 0.0);
    // The value itself is not checked, because the clock may have gone on below zero before the
    // panel stopped time. What counts is that it does not move afterwards.
    const float frozen = game.timer().currentTimeLeft;
    game.step_seconds(2.0);
    EXPECT_EQ(game.timer().currentTimeLeft, frozen) << "the panel's time scale of 0 holds the clock";
}

/// The advert event sent last: its name and where it was asked for.
std::pair<std::string, std::string> last_advert(const LevelGame& game) {
    // Walks the events from the newest back. An advert event without a location does not end the
    // search, which then goes on to an older one. With no match at all the caller gets a pair of
    // empty strings.
    for (auto event = game.events().rbegin(); event != game.events().rend(); ++event) {
        if (event->kind != platform::AnalyticsEventKind::advert) continue;
        for (const auto& [field, value] : event->fields) {
            if (field == "location") return {event->name, value};
        }
    }
    return {};
}

// Climbs from the object through its parents. The panel itself counts as inside, and a null object
// gives false because the loop never starts.
bool inside(const engine::Object* object, const engine::ObjectRef& panel) {
    for (; object; object = object->parent()) {
        if (object == panel.get()) return true;
    }
    return false;
}

/// What the screen shows now: the level through its follow camera, and the failed panel over it.
void expect_level_under_the_failed_panel(LevelGame& game, const char* when) {
    // The frame is held by reference and the pointer into its views is kept, so no frame may be
    // stepped between here and the last check.
    const engine::RenderFrame& frame = game.engine().module<engine::Renderer>()->last_frame();
    const engine::CameraView* level_view = nullptr;
    std::size_t panel_items = 0;
    // Interface items can be drawn either with a camera's view or in the overlay. The same counter
    // runs over both lists, so the check holds whichever of them draws the panel.
    auto count_panel = [&](const std::vector<const engine::DrawItem*>& items) {
        for (const engine::DrawItem* item : items) panel_items += inside(item->object, game.level().GameOver) ? 1 : 0;
    };
    for (const engine::CameraView& view : frame.views) {
        if (&view.camera->object() == game.level().Camera.get()) level_view = &view;
        count_panel(view.ui);
    }
    count_panel(frame.overlay_ui);
    // Guards the dereference that follows. A failed ASSERT returns from this helper only, so the
    // calling test goes on with its next line.
    ASSERT_NE(level_view, nullptr) << when << ": the follow camera draws";
    EXPECT_FALSE(level_view->meshes.empty()) << when << ": the level is in view";
    EXPECT_GT(panel_items, 0u) << when << ": the failed panel is drawn";
}

// One kind of player for the idle test. The flag has to agree with the store: with the tutorial up
// and the flag false, nothing would answer it before the wait for play.
struct IdleCase {
    const char* name;
    std::function<void(platform::PreferencesStore&)> store;
    /// A new player's first start: the tutorial is up and is answered before the wait.
    bool tutorial;
};

// GoogleTest finds this by the type of its argument and prints the case's name in messages instead
// of the raw bytes of the struct. The other PrintTo functions here serve the same end.
void PrintTo(const IdleCase& c, std::ostream* out) { *out << c.name; }

class IdleUntilTheClockRunsOut : public ::testing::TestWithParam<IdleCase> {};

// The shipped level 2 with its 180 s clock, never ridden: the whole time-out, as the window shows it.
TEST_P(IdleUntilTheClockRunsOut, FailsTheLevelWithTheTimeOutPanelOverTheLevel) {
    LevelGameOptions options;
    // Indices count from zero, so 1 is level 2. The level comes from the content loader, which
    // makes the clock's length part of what is tested.
    options.level_index = 1;
    options.levels = content::load_level;
    options.store = GetParam().store;
    LevelGame game(options);
    game.step_frames(1);
    if (GetParam().tutorial) {
        ASSERT_TRUE(shown(game.level().Tutorial));
        harness::tap(game, "TutorialButton");
    }
    // The instance is tested first because the condition already runs in frames before the timer
    // exists. The second half is then evaluated only once there is a timer.
    ASSERT_TRUE(game.step_until([&] { return TimerGame::Instance && shown(game.level().TimerCounter); }, 10.0))
        << "play begins with the clock running";
    GamePlay& level = game.level();
    EXPECT_TRUE(shown(level.TimerUI)) << "the clock shows while it runs";
    const std::vector<std::string> progress_keys = {"Coins", "UnlockLevelValue", "SaveLevelValue", "UnlockLevel", "Tutorial"};
    std::vector<int> progress_before;
    // A snapshot of the stored progress in the order of the keys. The same walk after the failure
    // gives a second list, and comparing the two whole lists shows a change to any of these keys.
    for (const std::string& key : progress_keys) progress_before.push_back(game.prefs().get_int(key));

    // The level fails when about one second is left, so a clock of 180 s runs out after about 179
    // s. The limit of 181 s leaves a small margin, and a clock that is clearly too slow still
    // fails here.
    ASSERT_TRUE(game.step_until([&] { return game.timer().LevelFailedCheck; }, 181.0)) << "the clock runs out";
    EXPECT_EQ(display(game), "00:00");
    EXPECT_EQ(game.log().count("Level Failed Called By Function"), 1u);
    EXPECT_FALSE(shown(level.Input));
    EXPECT_TRUE(game.bike().body->is_kinematic());
    EXPECT_TRUE(level.TimerOverText->active_self());
    EXPECT_FALSE(level.LevelFailedText->active_self());
    EXPECT_FALSE(revive_offered(game)) << "no checkpoint beyond the first";

    ASSERT_TRUE(game.step_until([&] { return shown(level.GameOver); }, 2.5)) << "the failed panel 2 s later";
    EXPECT_FALSE(shown(level.TimerCounter)) << "the clock has stopped";
    EXPECT_FALSE(shown(level.PauseButton)) << "the riding interface is put away";
    EXPECT_EQ(level_reports(game, "Failed"), 1);
    // The whole list is compared, so a second vibration would fail the test just as a missing one
    // would.
    EXPECT_EQ(game.device().vibrations(), std::vector<int>{300});
    EXPECT_EQ(game.engine().clock().time_scale(), 0.0);
    EXPECT_TRUE(ui_camera_hears(game));
    ASSERT_TRUE(game.ads().screen.full_screen_showing()) << "the failed panel's interstitial is up";
    game.close_advert();
    // Time is stopped under the panel, so these two seconds pass in real time only. The panel and
    // the level behind it must still be drawn after them.
    game.step_seconds(2.0);
    EXPECT_EQ(last_advert(game), (std::pair<std::string, std::string>{"interstitial", "LevelFailed"}));
    EXPECT_TRUE(shown(level.GameOver));
    expect_level_under_the_failed_panel(game, "after the advert");
    std::vector<int> progress_after;
    for (const std::string& key : progress_keys) progress_after.push_back(game.prefs().get_int(key));
    EXPECT_EQ(progress_after, progress_before) << "a failure writes nothing";
    EXPECT_EQ(game.log().count("Level Failed Called By Function"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Players, IdleUntilTheClockRunsOut,
                         ::testing::Values(IdleCase{"Returning", LevelGameOptions::returning_player, false},
                                           IdleCase{"NewAfterTheTutorial", LevelGameOptions::new_player, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A level index with the text expected on its clock. The display cuts fractions of a second, so a
// clock that has run for one frame already shows a second less than its full length.
struct ClockCase {
    const char* name;
    int level_index;
    /// Seconds on the clock after the first frame of play, and what it shows then.
    const char* first_display;
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

class ClockStart : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockStart, TheLastFiveLevelsHaveFiveMinutes) {
    LevelGameOptions options;
    options.level_index = GetParam().level_index;
    // The same level text serves all the cases. With 90 passed in, index 14 shows 01:29, while
    // indices 15 and 19 show 04:59 from the same text, so their five minutes depend on the index.
    options.level_text = harness::flat_level_text(90.0f);
    LevelGame game(options);
    game.step_frames(1);
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().TimerCounter); }, 8.0));
    game.step_frames(1);
    EXPECT_EQ(display(game), GetParam().first_display);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClockStart,
                         ::testing::Values(ClockCase{"Index14", 14, "01:29"}, ClockCase{"Index15", 15, "04:59"},
                                           ClockCase{"Index19", 19, "04:59"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Clock, ShowsMinutesAndSecondsAndStopsWithTheTimeScale) {
    LevelGame game;
    play_through_countdown(game);
    // Seconds are cut, not rounded: 59.51 shows 00:59, where rounding would give a full minute.
    // For the minutes, 150.01 is two times 60 with 30 left over, hence 02:30.
    const struct {
        float left;
        const char* shows;
    } cases[] = {{150.01f, "02:30"}, {59.51f, "00:59"}, {300.01f, "05:00"}, {9.99f, "00:09"}};
    for (const auto& c : cases) {
        // The step below takes one frame off the clock before the text is read. Adding that frame
        // first makes the display show the value in the table.
        game.timer().currentTimeLeft = c.left + static_cast<float>(LevelGame::frame_time);
        game.step_frames(1);
        EXPECT_EQ(display(game), c.shows) << c.left << " s left";
    }
    // The last case left the clock at 9.99 s. Two real seconds at a time scale of 0 must leave it
    // there, and the tolerance only covers the rounding from adding and taking off a frame.
    game.engine().clock().set_time_scale(0.0);
    game.step_seconds(2.0);
    EXPECT_EQ(display(game), "00:09");
    EXPECT_NEAR(game.timer().currentTimeLeft, 9.99f, 1e-4f);
}

/// Plays until the failed panel is up: by the clock, or by losing the last try.
enum class Failure { time_out, last_try };

// Needs a level already in play. On return the panel is up with no advert over it, so its buttons
// can be clicked. A failed ASSERT leaves only this helper and does not stop the calling test.
void fail(LevelGame& game, Failure failure) {
    if (failure == Failure::time_out) {
        // Just above the last second: about 0.2 s pass before the clock fails the level and about
        // 2 s more before the panel, which fits the 3 s limit below.
        game.timer().currentTimeLeft = 1.2f;
    } else {
        // With one try left a single crash ends the level. With more tries the crash would lead to
        // a new bike at a checkpoint and the failed panel would not come.
        game.level().Counter = 1;
        game.crash_rider();
    }
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().GameOver); }, 3.0));
    // The panel's interstitial comes up over it; the player closes it.
    if (game.ads().screen.full_screen_showing()) {
        // Passed over when no advert could be loaded, as in the test whose networks deliver none.
        game.close_advert();
        game.step_frames(1);
    }
}

class LeavingTheTimeOut : public ::testing::TestWithParam<const char*> {};

TEST_P(LeavingTheTimeOut, BringsTheSoundBack) {
    LevelGame game;
    play_through_countdown(game);
    fail(game, Failure::time_out);
    EXPECT_EQ(listener_volume(game), 0.0f) << "the time-out caption silences the level";

    ASSERT_TRUE(click(game, GetParam()));
    engine::Scenes& scenes = game.engine().scenes();
    // Counting finished loads works for both buttons. A restart loads the level's own scene again,
    // so the name of the active scene could not tell that anything had changed.
    const int loads = scenes.loads_completed();
    ASSERT_TRUE(game.step_until([&] { return scenes.loads_completed() > loads; }, 6.0));
    game.step_frames(2);
    EXPECT_EQ(listener_volume(game), 1.0f) << "the next scene is not left silent";
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeavingTheTimeOut, ::testing::Values("FailedRestartButton", "FailedMenuButton"),
                         [](const auto& test) { return std::string(test.param); });

// How the level is lost and whether a revive is due. The flag drives both the ride to the
// checkpoint and the expectations after the failure.
struct ReviveCase {
    const char* name;
    Failure failure;
    /// The rider collected the second checkpoint before failing: the revive is offered.
    bool checkpoint_collected;
};

void PrintTo(const ReviveCase& c, std::ostream* out) { *out << c.name; }

class Revive : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(Revive, APaidAdvertPlacesANewBikeWithThreeTriesAndAFreshClock) {
    const ReviveCase& c = GetParam();
    LevelGame game;
    play_through_countdown(game);
    GamePlay& level = game.level();
    if (c.checkpoint_collected) {
        // The checkpoint stands at 12 m, so 13 m is just past it. The bike is then stopped so that
        // it does not roll on towards the finish while the failure is awaited.
        ASSERT_TRUE(game.ride_to(13.0f));
        ASSERT_TRUE(game.stop_bike());
    }
    fail(game, c.failure);
    EXPECT_EQ(revive_offered(game), c.checkpoint_collected);
    EXPECT_TRUE(ui_camera_hears(game)) << "the panels' camera hears the failed panel";
    // The reference is kept to watch the old bike. It turns false once that object is destroyed,
    // which is how the test later sees that the bike was replaced and not moved.
    const engine::ObjectRef failed_bike = level.CurrentBall;

    // A click reports whether the button took it, so its result must equal the offer: true with a
    // collected checkpoint, false without one.
    EXPECT_EQ(click(game, "RewardButton"), c.checkpoint_collected);
    if (!c.checkpoint_collected) {
        EXPECT_FALSE(game.ads().screen.full_screen_showing()) << "a revive not offered asks for no advert";
        return;
    }
    ASSERT_TRUE(game.ads().screen.full_screen_showing()) << "the revive advert is up";
    game.watch_advert();
    game.step_seconds(1.2);

    EXPECT_FALSE(shown(level.GameOver));
    EXPECT_EQ(game.engine().clock().time_scale(), 1.0);
    // The last-try case is the one that proves the refill. After a time-out the counter already
    // stood at 3, since running out of time costs no try.
    EXPECT_EQ(level.Counter, 3);
    EXPECT_EQ(level.TriesText->text(), "3");
    EXPECT_FALSE(failed_bike) << "the bike of the failed try is gone";
    ASSERT_TRUE(level.CurrentBall);
    // The new bike stands at the checkpoint's 12 m, not at the 13 m or so where the old one was
    // stopped.
    EXPECT_NEAR(level.CurrentBall->transform().position().x, 12.0f, 1e-3f);
    // The reward pays after 5 s of the advert, the revive comes 1 s later: the clock has run since.
    EXPECT_NEAR(game.timer().currentTimeLeft, 150.0f - 0.7f, 0.1f);
    EXPECT_FALSE(game.timer().LevelFailedCheck);
    EXPECT_TRUE(shown(level.TimerCounter));
    EXPECT_TRUE(shown(level.Input));
    for (const engine::ObjectRef* hud : {&level.sliderProgressBar, &level.LivesUI, &level.LevelNumberUI, &level.LevelNumber,
                                         &level.Timer, &level.TimerUI, &level.PauseButton, &level.ResetButton,
                                         &level.RCCCanvas, &level.RCCCamera}) {
        EXPECT_TRUE(shown(*hud)) << (*hud)->name() << " is back with the revive";
    }
    EXPECT_TRUE(level.GamePlaySound->is_playing());
    EXPECT_EQ(listener_volume(game), 1.0f) << "the revived level is not left silent";
    EXPECT_FALSE(ui_camera_hears(game)) << "back in play, the panels' camera stops listening";
    EXPECT_FALSE(revive_offered(game)) << "one revive per collected checkpoint";

    // Reaching 20 m shows that the new bike takes the throttle and is no longer frozen as the
    // failed rider was.
    EXPECT_TRUE(game.ride_to(20.0f, 6.0)) << "the revived rider rides on";
    // The second time-out can only happen if the revive cleared the clock's failed state. Each
    // failure sends one report, so the two make 2.
    fail(game, Failure::time_out);
    EXPECT_EQ(level_reports(game, "Failed"), 2) << "a second time-out fails the level again";
}

INSTANTIATE_TEST_SUITE_P(Cases, Revive,
                         ::testing::Values(ReviveCase{"TimeOutAfterACheckpoint", Failure::time_out, true},
                                           ReviveCase{"LastTryAfterACheckpoint", Failure::last_try, true},
                                           ReviveCase{"TimeOutAtTheStart", Failure::time_out, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ExtraTries, TwoPaidAdvertsFromThreeTriesGiveNine) {
    LevelGame game;
    play_through_countdown(game);
    fail(game, Failure::time_out);
    // Three tries are left after a time-out and each advert adds three: 3, then 6, then 9. Unlike
    // the revive, this button can be used again while the same panel is up.
    for (int advert = 0; advert < 2; ++advert) {
        ASSERT_TRUE(click(game, "ExtraTriesButton"));
        game.watch_advert();
    }
    EXPECT_EQ(game.level().Counter, 9);
    EXPECT_EQ(game.level().TriesText->text(), "9");
}

TEST(AdvertsOnTheFailedPanel, WithoutInternetShowThePopUpAndAskForNothing) {
    LevelGame game;
    play_through_countdown(game);
    ASSERT_TRUE(game.ride_to(13.0f));
    ASSERT_TRUE(game.stop_bike());
    fail(game, Failure::time_out);
    // The connection is cut only after the panel's own interstitial has been dealt with, so what
    // follows is the answer of the two reward buttons alone. The ride to the checkpoint made the
    // revive button clickable.
    game.device().set_internet_reachable(false);
    for (const char* button : {"RewardButton", "ExtraTriesButton"}) {
        ASSERT_TRUE(click(game, button));
        EXPECT_TRUE(shown(game.level().NoInternetConnection)) << button;
        EXPECT_FALSE(game.ads().screen.full_screen_showing()) << button;
        game.step_seconds(2.0);
        EXPECT_TRUE(shown(game.level().NoInternetConnection)) << "the pop-up waits for the time to run again";
        // Closing the pop-up before the next button is tried matters: left open, it would satisfy
        // the check for the second button without that button doing anything.
        ASSERT_TRUE(click(game, "NoInternetConnection Close")) << "the player can close it";
    }
}

TEST(AdvertsOnTheFailedPanel, NoAdvertForExtraTriesAsksAgain) {
    LevelGameOptions options;
    // One network has nothing to show and the other never starts, so no advert can come from
    // either. The request must end in the question, with the three tries unchanged.
    options.ads.primary.fill_rate = 0.0;
    options.ads.secondary.initialization_fails = true;
    LevelGame game(options);
    play_through_countdown(game);
    fail(game, Failure::time_out);
    ASSERT_TRUE(click(game, "ExtraTriesButton"));
    game.step_frames(1);
    EXPECT_TRUE(shown(game.level().DoYouReallyWannaWatchAd));
    EXPECT_EQ(game.level().Counter, 3);
}

}  // namespace
}  // namespace game
