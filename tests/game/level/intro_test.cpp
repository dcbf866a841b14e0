// The start of a level run: what the store decides, the countdown, the skip and the fade.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "content/levels/level_loader.h"
#include "game/store_keys.h"
#include "tests/support/level_game.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using harness::click;
using harness::shown;

// One starting state and what the level makes of it: the index and the stored preferences go in,
// and the remaining fields are the expected state.
struct StartCase {
    const char* name;
    int level_index;
    // Fills the preferences through LevelGameOptions::store, so the values are there when the
    // level reads them at its start.
    std::function<void(platform::PreferencesStore&)> store;
    bool tutorial_shown;
    bool skip_shown;
    /// The spawned bike's name, or empty for none.
    const char* bike;
    bool countdown;
    /// "UnlockLevel" after the start.
    int unlock_level_after;
    /// The last level: the complete panel's next-level button is hidden every frame.
    bool next_button_hidden = false;
};

// Lets GoogleTest show the case by its name; the struct holds a std::function, which has no
// readable printed form.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class LevelStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(LevelStart, TheStoreDecidesTutorialSkipAndBike) {
    const StartCase& c = GetParam();
    LevelGameOptions options;
    options.level_index = c.level_index;
    options.store = c.store;
    LevelGame game(options);
    // The level sets itself up in its first frame, so the checks come after one step.
    game.step_frames(1);
    GamePlay& level = game.level();

    EXPECT_EQ(shown(level.Tutorial), c.tutorial_shown);
    EXPECT_EQ(shown(level.skipButton), c.skip_shown);
    EXPECT_EQ(shown(level.ThirdCount), c.countdown);
    EXPECT_EQ(game.prefs().get_int(keys::UnlockLevel), c.unlock_level_after);
    EXPECT_TRUE(shown(level.Levels_Container.at(static_cast<std::size_t>(c.level_index))))
        << "the level's root is switched on whatever the bike";
    // Looks at the first character: an empty string begins with its terminating zero, which
    // selects the branch for no bike.
    if (*c.bike) {
        ASSERT_TRUE(level.CurrentBall);
        EXPECT_EQ(level.CurrentBall->name(), c.bike);
        EXPECT_EQ(level.MotorBikeController, level.CurrentBall);
    } else {
        EXPECT_FALSE(level.CurrentBall);
    }

    // Ten seconds lie well beyond the seven-second countdown, so by now the timer is up if there
    // was a countdown at all.
    game.step_seconds(10.0);
    EXPECT_EQ(shown(level.TimerCounter), c.countdown) << "the timer starts only after a countdown";
    EXPECT_TRUE(shown(level.Input)) << "without a countdown the riding controls are up from the start";
    for (int badge = 1; badge <= 20; ++badge) {
        const engine::Object* image = level.LevelNumberUI->root().find_in_tree("LevelBadge" + std::to_string(badge));
        ASSERT_NE(image, nullptr);
        // Badges are numbered from 1 and levels from 0, hence the shift: level index 3 lights
        // LevelBadge4 and the other nineteen have to be off.
        EXPECT_EQ(image->active_self(), badge == c.level_index + 1) << "the badge of the level played, alone";
    }

    // The button is forced on and one frame is stepped. On the last level, index 19, that frame
    // hides it again and logs the line checked below; on other levels it stays on.
    level.nextButtonGO->set_active(true);  // whatever shows it
    game.step_frames(1);
    EXPECT_EQ(level.nextButtonGO->active_self(), !c.next_button_hidden);
    EXPECT_EQ(game.log().contains("Button Band"), c.next_button_hidden);
}

// Leaves the store empty, which is the state that brings up the tutorial and no countdown.
const auto new_player = [](platform::PreferencesStore&) {};
const auto returning = [](platform::PreferencesStore& store) { store.set_int(keys::Tutorial, 1); };

// The cases vary one stored value at a time. Without SaveBikeValue the bike is Nightrider, 1 gives
// Graveyard Shift, 2 gives Banshee and 5 gives none. A Tutorial value of 2 brings neither the
// tutorial nor the countdown. Indexes 18 and 19 stand on both sides of the rule that hides the
// next-level button.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStart,
    ::testing::Values(
        StartCase{"EmptyStore", 0, new_player, true, false, "Nightrider", false, 0},
        StartCase{"TutorialDone", 0, returning, false, false, "Nightrider", true, 0},
        StartCase{"FirstStartOfIndex3",
                  3,
                  [](platform::PreferencesStore& store) {
                      // UnlockLevel is left unset here: this first start writes 3 and offers no
                      // skip button.
                      store.set_int(keys::Tutorial, 1);
                      store.set_int(keys::SaveBikeValue, 2);
                  },
                  false, false, "Banshee", true, 3},
        StartCase{"SecondStartOfIndex3",
                  3,
                  [](platform::PreferencesStore& store) {
                      store.set_int(keys::Tutorial, 1);
                      // The store already holds the 3 that the first start of this level leaves
                      // behind, and that is what brings the skip button.
                      store.set_int(keys::UnlockLevel, 3);
                      store.set_int(keys::SaveBikeValue, 1);
                  },
                  false, true, "Graveyard Shift", true, 3},
        StartCase{"UnknownBike",
                  1,
                  [](platform::PreferencesStore& store) {
                      store.set_int(keys::Tutorial, 1);
                      // A value with no bike behind it. No bike is spawned, yet the level root,
                      // the countdown and UnlockLevel go on as usual.
                      store.set_int(keys::SaveBikeValue, 5);
                  },
                  false, false, "", true, 1},
        StartCase{"UnknownTutorialValue",
                  0,
                  [](platform::PreferencesStore& store) { store.set_int(keys::Tutorial, 2); }, false, false,
                  "Nightrider", false, 0},
        StartCase{"NextToLastLevel", 18, returning, false, false, "Nightrider", true, 18, false},
        StartCase{"LastLevel", 19, returning, false, false, "Nightrider", true, 19, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MissingLevel, SaysSoAndLeadsBackToTheMenuWritingAndSendingNothing) {
    LevelGameOptions options;
    options.level_index = 7;
    // Every level has its file now: this source has lost the one of index 7.
    options.levels = [](int index) {
        // The replacement source answers index 7 with no level and an error text, and passes other
        // indexes on to the real loader. The same text is looked for on the message and in the
        // log.
        return index == 7 ? content::LevelLoad{std::nullopt, "no level file for level index 7"} : content::load_level(index);
    };
    LevelGame game(options);
    // Longer than a whole countdown, so a bike, a panel or an event that a normal start would
    // bring has had time to appear.
    game.step_seconds(10.0);
    // Asserted before the next statement dereferences the same lookup.
    ASSERT_NE(game.find("Problem"), nullptr);
    EXPECT_NE(game.find("Problem")->get_component<engine::Text>()->text().find("no level file for level index 7"),
              std::string::npos);
    EXPECT_EQ(game.engine().world().find_with_tag("Body"), nullptr) << "no bike falls through an empty level";
    EXPECT_TRUE(game.log().contains("Level cannot be played: no level file for level index 7"));
    for (const std::string_view key : {game::keys::SaveLevelValue, game::keys::UnlockLevel}) {
        EXPECT_FALSE(game.prefs().has_key(key)) << key << ": a level that cannot be played stores nothing";
    }
    EXPECT_TRUE(game.events().empty()) << "a level that cannot be played reports no start and no failure";
    for (const char* panel : {"Tutorial", "UIGamePlay", "GameOver"}) {
        const engine::Object* shown = game.find(panel);
        // A panel passes whether it does not exist or exists and is hidden; active_in_hierarchy
        // also counts a hidden parent.
        EXPECT_TRUE(shown == nullptr || !shown->active_in_hierarchy()) << panel << " should not show over the message";
    }

    ASSERT_TRUE(click(game, "ProblemMenuButton"));
    EXPECT_TRUE(game.step_until([&] { return game.engine().scenes().active_name() == "MainMenu"; }, 4.0));
    EXPECT_TRUE(game.events().empty()) << "the way back sends nothing either";
}

TEST(ProgressBar, RunsFromStartToFinishWithTheRiderAndHoldsWhileFrozen) {
    LevelGame game;
    harness::play_through_countdown(game);
    GamePlay& level = game.level();
    const engine::Slider& bar = *level.sliderProgressBar->get_component<engine::Slider>();
    // Looks the tagged object up anew at each call, so it gives the present position. It
    // dereferences the result unchecked, which is why it is not used for "Body" once the bike has
    // been destroyed.
    const auto x_of = [&](const char* tag) { return game.world().find_with_tag(tag)->transform().position().x; };
    EXPECT_NEAR(bar.min_value(), x_of("StartPoint") / 100.0f, 1e-6f) << "world metres over 100";
    EXPECT_NEAR(bar.max_value(), x_of("Finish") / 100.0f, 1e-6f);
    EXPECT_GT(bar.max_value(), bar.min_value());

    // With world metres over 100, a rider at about 20 m puts the bar at about 0.20.
    ASSERT_TRUE(game.ride_to(20.0f));
    EXPECT_NEAR(bar.value(), x_of("Body") / 100.0f, 1e-6f) << "the bar follows the rider";
    EXPECT_GT(bar.normalized_value(), 0.3f);

    level.notNeeded = true;  // as the outcome routine leaves it
    const float held = bar.value();
    // The rider moves on by about six metres, which would take a live bar to about 0.26, so an
    // unchanged value shows the freeze.
    ASSERT_TRUE(game.ride_to(26.0f));
    EXPECT_EQ(bar.value(), held) << "a frozen bar keeps its value";
    level.notNeeded = false;
    // One frame after the flag is cleared the bar has caught up with the rider's present position;
    // the ride made meanwhile is not lost.
    game.step_frames(1);
    EXPECT_NEAR(bar.value(), x_of("Body") / 100.0f, 1e-6f);

    // Saved before the bike is destroyed, because afterwards there is no rider position to compare
    // with.
    const float last = bar.value();
    game.world().destroy(*level.CurrentBall);
    game.step_frames(2);
    EXPECT_EQ(bar.value(), last) << "with no rider the bar keeps its value";
}

// The stored switches run opposite to their names: 0 means on and 1 means off, for sound and music
// alike.
struct SwitchCase {
    const char* name;
    int sound;
    int music;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SoundSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SoundSwitches, TheStoredSwitchesMuteTheLevelFromItsStart) {
    const SwitchCase& c = GetParam();
    LevelGameOptions options;
    // The lambda holds the case by reference. That is sound because GoogleTest keeps the parameter
    // alive for the whole test, longer than this game.
    options.store = [&c](platform::PreferencesStore& store) {
        store.set_int(keys::Tutorial, 1);
        store.set_int(keys::Sound, c.sound);
        store.set_int(keys::Music, c.music);
    };
    LevelGame game(options);
    game.step_frames(1);
    GamePlay& level = game.level();
    const bool sound_on = c.sound == 0;
    // The sources ruled by the sound switch. GamePlaySound is left out because it follows the
    // music switch and is checked on its own below.
    for (const auto* source : {&level.ThreeCount, &level.GhostChurchBell, &level.LevelCompleteSound, &level.ArrowandAxe,
                               &level.ButtonHitSound}) {
        EXPECT_EQ((*source)->mute(), !sound_on) << (*source)->object().name();
    }
    // With the sound off the beep is not started at all, which is more than being muted.
    EXPECT_EQ(level.ThreeCount->is_playing(), sound_on) << "the first beep of the countdown";
    // The engine's source is found by its place among the bike's children, so a change in their
    // order makes this lookup land on another object.
    engine::AudioSource* engine_sound = level.CurrentBall->child(5)->get_component<engine::AudioSource>();
    ASSERT_NE(engine_sound, nullptr);
    EXPECT_EQ(engine_sound->enabled(), sound_on) << "the bike's engine sounds only with the sound on";

    // Half a second past the go at seven seconds, when the music has started if it is going to.
    game.step_seconds(7.5);
    EXPECT_EQ(level.GamePlaySound->is_playing(), c.music == 0) << "the music starts at go when it is on";
    EXPECT_EQ(level.GamePlaySound->mute(), c.music == 1) << "the music has its own switch, whatever the sound";
}

// The four combinations of two switches, so that a source tied to the wrong switch shows up in one
// of the mixed cases.
INSTANTIATE_TEST_SUITE_P(Cases, SoundSwitches,
                         ::testing::Values(SwitchCase{"AllOn", 0, 0}, SwitchCase{"SoundOff", 1, 0},
                                           SwitchCase{"MusicOff", 0, 1}, SwitchCase{"BothOff", 1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

/// Frames from the controller's start (frame 1) until `shown_now` first holds.
int frames_until(LevelGame& game, const std::function<bool()>& shown_now, int limit) {
    // The condition is tested before each step: a state that already holds gives 0, and one that
    // never comes gives `limit`. The caller's time check then fails instead of the loop running
    // on.
    for (int frame = 0; frame < limit; ++frame) {
        if (shown_now()) return frame;
        game.step_frames(1);
    }
    return limit;
}

TEST(Countdown, StartsTheTimerSevenSecondsAfterTheControllerStarts) {
    LevelGame game;
    // This frame starts the controller; the count of frames begins after it.
    game.step_frames(1);
    GamePlay& level = game.level();
    const int frames = frames_until(game, [&] { return shown(level.TimerCounter); }, 600);
    // The tolerance of one and a half frames allows for the frame at which the seven seconds are
    // rounded off.
    EXPECT_NEAR(frames * LevelGame::frame_time, 7.0, 1.5 * LevelGame::frame_time);
    EXPECT_TRUE(level.GhostChurchBell->is_playing()) << "the bell sounds at go";
    EXPECT_TRUE(level.GamePlaySound->is_playing()) << "the music starts with the riding controls";
    EXPECT_FALSE(shown(level.GO));
    EXPECT_FALSE(shown(level.skipButton));
}

TEST(Countdown, TheSkipInTheSecondStepStartsTheTimerOneSecondLaterWithoutTheBell) {
    LevelGameOptions options;
    options.store = [](platform::PreferencesStore& store) {
        store.set_int(keys::Tutorial, 1);
        // With UnlockLevel at 1 the start offers the skip button, which this test needs on screen.
        store.set_int(keys::UnlockLevel, 1);
    };
    LevelGame game(options);
    game.step_frames(1);
    GamePlay& level = game.level();
    // The countdown's steps begin at 0, 2, 4 and 6 seconds, so three seconds is the middle of the
    // second one, with SecondCount showing.
    game.step_seconds(3.0);
    ASSERT_TRUE(shown(level.SecondCount));
    ASSERT_TRUE(shown(level.skipButton));

    ASSERT_TRUE(click(game, "SkipButton"));
    game.step_frames(1);
    for (const engine::ObjectRef* gone : {&level.skipButton, &level.ThirdCount, &level.SecondCount,
                                          &level.FirstCount, &level.Camera1, &level.Camera2, &level.Camera3}) {
        EXPECT_FALSE(shown(*gone)) << (*gone)->name() << " goes at once";
    }
    EXPECT_TRUE(shown(level.GO));

    const int frames = frames_until(game, [&] { return shown(level.TimerCounter); }, 600);
    // One frame was already stepped between the click and the count, so it is added back before
    // the comparison with one second.
    EXPECT_NEAR((frames + 1) * LevelGame::frame_time, 1.0, 1.5 * LevelGame::frame_time);
    // About three seconds before the click, one after it and these five make nine, well past the
    // seven-second mark at which the uninterrupted countdown would ring the bell.
    game.step_seconds(5.0);
    EXPECT_FALSE(level.GhostChurchBell->is_playing()) << "the stopped countdown never rings the bell";
    EXPECT_FALSE(shown(level.FirstCount)) << "the stopped countdown shows nothing more";
}

TEST(Countdown, EachOfTheFirstFourStepsRestartsTheFade) {
    LevelGame game;
    game.step_frames(1);
    GamePlay& level = game.level();
    engine::CanvasGroup& fade = *level.FadeCanvasGroup;
    for (const double step_start : {2.0, 4.0, 6.0}) {
        // Steps to 0.1 s before the step by subtracting the clock's present time, so rounding to
        // whole frames does not add up over the loop. For the step at 4.0 the target is 3.9; the
        // 0.2 s after that lands at about 4.1, just past the restart.
        game.step_seconds(step_start - 0.1 - game.engine().clock().time());
        EXPECT_LT(fade.alpha(), 0.25f) << "the fade before " << step_start << " s has nearly run out";
        game.step_seconds(0.2);
        EXPECT_GT(fade.alpha(), 0.85f) << "the step at " << step_start << " s covers the screen again";
    }
    // Just before go at seven seconds and 0.95 s after the last restart at six. A restart in
    // between would have put the alpha near its full value again.
    game.step_seconds(6.95 - game.engine().clock().time());
    EXPECT_LT(fade.alpha(), 0.55f) << "steps 5 and 6 start no fade";
    EXPECT_TRUE(level.FadeCheck);
    // Brings the clock to about 8.95 s, by when the fade begun at six seconds has run out.
    game.step_seconds(2.0);
    EXPECT_FALSE(level.FadeCheck);
    EXPECT_FALSE(fade.object().get_component<engine::Image>()->enabled()) << "the overlay goes when the fade ends";
}

}  // namespace
}  // namespace game
