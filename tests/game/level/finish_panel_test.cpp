// The rider over the line: the complete panel, the coin count-up and the double reward.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/store_keys.h"
#include "platform/ads/ad_screen.h"
#include "platform/rating/rating_prompt.h"
#include "tests/support/level_game.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using harness::click;
using harness::level_reports;
using harness::shown;
using harness::play_through_countdown;

/// Rides to the finish; returns the game time of the rider's contact with it.
double ride_to_the_finish(LevelGame& game) {
    // BodyTrigger::finish is a static flag, so the predicate needs no capture. The wait uses
    // EXPECT_TRUE because an ASSERT macro returns without a value, which a function returning
    // double does not allow. After a failed wait the function therefore still releases the key and
    // returns a time.
    game.hold_key(engine::Key::up);
    EXPECT_TRUE(game.step_until([] { return BodyTrigger::finish; }, 20.0)) << "the rider should reach the finish";
    game.release_key(engine::Key::up);
    return game.engine().clock().time();
}

/// Steps until the complete panel is up and closes the interstitial that comes with it.
void wait_for_the_panel(LevelGame& game) {
    // A failed ASSERT here leaves this helper alone; the calling test runs on, so its own later
    // checks fail as well.
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 10.0));
    // The closing is conditional because the panel can also come up with no full-screen advert
    // over it.
    if (game.ads().screen.full_screen_showing()) game.close_advert();
}

/// The coins line, frame by frame, until it shows `last` (or 120 frames pass): each text once, in order.
std::vector<std::string> count_up(LevelGame& game, const std::string& last, int* frames = nullptr) {
    std::vector<std::string> texts;
    int counted = 0;
    // The loop body runs at least once, since the list starts empty, so a caller may use back() on
    // the result. If the line already shows `last`, one frame is stepped and one text returned.
    for (int frame = 0; frame < 120 && (texts.empty() || texts.back() != last); ++frame) {
        game.step_frames(1);
        const std::string& text = game.level().LevelCompleteCoinsText->text();
        if (texts.empty() || texts.back() != text) texts.push_back(text);
        // Counting begins with the frame that shows the second text. A run from "+00" to "+1,000"
        // in steps of 20 has 51 texts and so gives 50 frames; a text that stayed for two frames
        // would raise the count without adding an entry.
        if (texts.size() > 1) ++counted;
    }
    if (frames) *frames = counted;
    return texts;
}

/// A returning player's run to the complete panel, its count-up over.
void reach_the_complete_panel(LevelGame& game) {
    play_through_countdown(game);
    ride_to_the_finish(game);
    wait_for_the_panel(game);
    // Waiting out the count-up leaves the coins line at rest, so a later count_up call for the
    // doubled reward records a new count and not the tail of this one.
    count_up(game, "+1,000");
}

// Builds the texts from zero up to one step below the reward, then the full amount with its
// thousands separator. For 1000 the step is 20: "+00", "+20" and so on to "+980", then "+1,000",
// which makes 51 entries. The reward has to be at least 50, because a smaller one gives a step of
// zero and the loop would not advance.
std::vector<std::string> expected_count(int reward) {
    std::vector<std::string> texts;
    const int step = reward / 50;
    for (int shown_amount = 0; shown_amount < reward; shown_amount += step) {
        // Appended, not "+" + text: that form trips a false -Wrestrict in GCC 12 at -O3.
        texts.push_back(shown_amount == 0 ? std::string("+00") : std::string("+").append(std::to_string(shown_amount)));
    }
    // The last text is chosen and not formatted: 1000 gives "+1,000" and any other reward gives
    // "+2,000".
    texts.push_back(reward == 1000 ? "+1,000" : "+2,000");
    return texts;
}

bool listener_paused(LevelGame& game) { return game.engine().module<engine::AudioSystem>()->listener_paused(); }

// Reads whether the AudioListener on the panels' camera is enabled, which tells whether that
// camera or the in-play one is doing the hearing.
bool ui_camera_hears(LevelGame& game) {
    return game.level().UICamera->get_component<engine::AudioListener>()->enabled();
}

TEST(Finish, ThePanelOpensFiveSecondsAfterTheRidersContactAndCountsUpTheCoins) {
    LevelGame game;
    play_through_countdown(game);
    GamePlay& level = game.level();
    EXPECT_FALSE(ui_camera_hears(game)) << "the in-play camera hears the ride";
    const double contact = ride_to_the_finish(game);
    // One frame beyond the contact gives the level time to act on the finish flag before its audio
    // is checked.
    game.step_frames(1);
    EXPECT_TRUE(listener_paused(game)) << "the level's audio pauses at the finish";
    EXPECT_TRUE(level.LevelCompleteSound->is_playing()) << "all but the finish jingle, which ignores the pause";
    // Taken after the contact, so that vibrations from the ride itself do not count towards the
    // single one expected of the panel.
    const std::size_t vibrations_before = game.device().vibrations().size();

    ASSERT_TRUE(game.step_until([&] { return shown(level.LevelComplete); }, 10.0));
    EXPECT_NEAR(game.engine().clock().time() - contact, 5.0, 2.0 * LevelGame::frame_time);
    // Read before the advert is closed and before the coins line counts up. The same value after
    // the count shows that the count-up is display and pays nothing.
    const int coins_at_open = game.prefs().get_int(keys::Coins);
    EXPECT_EQ(game.engine().clock().time_scale(), 0.0);
    EXPECT_EQ(level_reports(game, "Completed"), 1);
    EXPECT_FALSE(shown(level.Input));
    EXPECT_FALSE(listener_paused(game)) << "the panel gives the audio back as it was before the finish";
    EXPECT_TRUE(ui_camera_hears(game)) << "the panels' camera hears the panel";
    ASSERT_EQ(game.device().vibrations().size(), vibrations_before + 1) << "the panel vibrates once";
    EXPECT_EQ(game.device().vibrations().back(), 300);
    game.close_advert();

    int frames = 0;
    const std::vector<std::string> texts = count_up(game, "+1,000", &frames);
    ASSERT_FALSE(texts.empty());
    // The first text caught may still be what the line showed before the count began. It is
    // dropped unless it is "+00", so the comparison starts at the count's own first text.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + (texts.front() == "+00" ? 0 : 1), texts.end()),
              expected_count(1000));
    EXPECT_EQ(frames, 50) << "one step a frame, twenty coins a step";
    EXPECT_EQ(game.prefs().get_int(keys::Coins), coins_at_open) << "the 1000 coins are paid as the panel opens";
    EXPECT_EQ(coins_at_open, 1050) << "50 at the line and 1000 at the panel, once";
}

// Keeps the fields of rewarded adverts alone; the interstitial that comes with the panel is an
// advert event too, but under another name.
std::vector<platform::EventFields> reward_events(const LevelGame& game) {
    std::vector<platform::EventFields> sent;
    for (const platform::AnalyticsEvent& event : game.events()) {
        if (event.kind == platform::AnalyticsEventKind::advert && event.name == "reward") sent.push_back(event.fields);
    }
    return sent;
}

TEST(Finish, DoublingCountsToTwoThousandOnceAndAddsAThousandCoins) {
    // Some networks tell of a reward and a close twice: the double still pays once.
    for (const bool repeated_notifications : {false, true}) {
        SCOPED_TRACE(repeated_notifications ? "every notification twice" : "every notification once");
        // Each pass builds its own game, so coins, events and the used-up button of the first pass
        // do not reach the second.
        LevelGame game;
        reach_the_complete_panel(game);
        GamePlay& level = game.level();
        // The baseline already holds the 1000 coins paid as the panel opened, so the later
        // difference is the double's payment by itself.
        const int coins = game.prefs().get_int(keys::Coins);
        // Switched on after the panel's interstitial has been closed, so the repeats concern the
        // rewarded advert that follows.
        game.ads().primo.repeat_notifications(repeated_notifications);

        ASSERT_TRUE(click(game, "DoubleCoinsButton"));
        EXPECT_TRUE(shown(level.DoubleRewardConfirmationPopUp));
        ASSERT_TRUE(click(game, "WatchButton"));
        ASSERT_TRUE(game.ads().screen.full_screen_showing());
        game.watch_advert();
        EXPECT_FALSE(shown(level.DoubleRewardConfirmationPopUp));
        EXPECT_TRUE(shown(level.LevelComplete));
        EXPECT_EQ(count_up(game, "+2,000").back(), "+2,000");
        EXPECT_EQ(game.prefs().get_int(keys::Coins), coins + 1000);
        EXPECT_FALSE(shown(level.DoubleCoins_Button->object())) << "the double reward is taken once a level";
        // Comparing the whole list checks the number as well as the fields: a second reward event
        // would make the lists differ.
        EXPECT_EQ(reward_events(game), (std::vector<platform::EventFields>{
                                           {{"location", "GamePlayDoubleReward"}, {"identifier", "Rewarded"},
                                            {"provider", "Primo"}}}));
    }
}

// The two ways in which no advert is to be had: the secondary network fails to initialise, or it
// initialises and has nothing to serve. The primary network is empty in both.
struct NoAdvertCase {
    const char* name;
    bool secondary_initialises;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const NoAdvertCase& c, std::ostream* out) { *out << c.name; }

class NoAdvertForTheDouble : public ::testing::TestWithParam<NoAdvertCase> {};

TEST_P(NoAdvertForTheDouble, ShowsThePopUpAndKeepsTheButton) {
    LevelGameOptions options;
    // A fill rate of zero on both networks leaves nothing to serve, so the click on the watch
    // button has to end in the pop-up.
    options.ads.primary.fill_rate = 0.0;
    options.ads.secondary.fill_rate = 0.0;
    options.ads.secondary.initialization_fails = !GetParam().secondary_initialises;
    LevelGame game(options);
    reach_the_complete_panel(game);
    GamePlay& level = game.level();
    const int coins = game.prefs().get_int(keys::Coins);

    ASSERT_TRUE(click(game, "DoubleCoinsButton"));
    ASSERT_TRUE(click(game, "WatchButton"));
    EXPECT_FALSE(game.ads().screen.full_screen_showing());
    EXPECT_TRUE(shown(level.NoAdAvailable));
    EXPECT_TRUE(shown(level.LevelComplete));
    EXPECT_TRUE(shown(level.DoubleCoins_Button->object()));
    EXPECT_EQ(game.prefs().get_int(keys::Coins), coins);
}

// The last argument turns each case into a test name. GoogleTest wants those names unique and made
// of letters, digits or underscores, so a new case needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, NoAdvertForTheDouble,
                         ::testing::Values(NoAdvertCase{"SecondaryNetworkDown", false},
                                           NoAdvertCase{"SecondaryNetworkReadyButEmpty", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Finish, WithoutInternetTheDoublesPopUpStaysWhileThePanelHoldsTheTime) {
    LevelGame game;
    reach_the_complete_panel(game);
    // The connection goes after the panel is reached, so the ride and the panel's own advert run
    // as usual and the offer to double is what meets the lost connection.
    game.device().set_internet_reachable(false);
    ASSERT_TRUE(click(game, "DoubleCoinsButton"));
    ASSERT_TRUE(click(game, "WatchButton"));
    EXPECT_FALSE(game.ads().screen.full_screen_showing());
    // Three seconds are stepped to give the pop-up time to close. It is expected to stay, because
    // the panel has stopped the game time.
    game.step_seconds(3.0);
    EXPECT_TRUE(shown(game.level().NoInternetConnection));
}

TEST(Finish, AfterACrashTheRespawnCountdownsFirstStepRunsUnderThePanel) {
    LevelGame game;
    play_through_countdown(game);
    GamePlay& level = game.level();
    game.crash_rider();
    // The timer showing again marks the end of the respawn, so the ride to the finish starts with
    // a controllable bike.
    ASSERT_TRUE(game.step_until([&] { return shown(level.TimerCounter); }, 4.0)) << "back in play after the crash";
    ride_to_the_finish(game);
    wait_for_the_panel(game);
    EXPECT_TRUE(shown(level.GO)) << "the outcome routine ends with the respawn variant";
    game.step_seconds(2.0);
    EXPECT_TRUE(shown(level.GO)) << "its second step waits for the time to run again";
    EXPECT_FALSE(shown(level.TimerCounter));
}

TEST(Finish, TheCompletePanelAsksForARatingThatReachesTheStoreAndTheEvents) {
    LevelGame game;
    // Two custom events from earlier runs; the level's start counts the third the prompt waits for.
    auto& prompt = *game.engine().module<platform::RatingPrompt>();
    prompt.count_custom_event();
    prompt.count_custom_event();
    reach_the_complete_panel(game);
    // Asserted, because the clicks that follow need the prompt's buttons on screen.
    ASSERT_TRUE(prompt.showing()) << "the complete panel asks for a rating";

    ASSERT_TRUE(click(game, "RatingStar5"));
    ASSERT_TRUE(click(game, "RatingSendButton"));
    const std::vector<std::string> names = game.event_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "GamePlay_RateUsBtnPressed"), 1);
    EXPECT_EQ(game.device().opened_urls(), std::vector<std::string>{"market://details?id=com.nocturne.stunts"});
}

}  // namespace
}  // namespace game
