// Pause and resume: the panel, stopped time, the level music, the graveyard's night and the engine sound.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "game/level/game_play.h"
#include "game/store_keys.h"
#include "tests/game/level_exit/level_exit_support.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using harness::shown;
using harness::tap;

// Drives a running level through the pause panel's buttons, the Escape key and the engine's
// background notice, then checks what is shown, how fast the clock runs and what can be heard. The
// parameterised test takes its stored settings, moment of pausing and expected sounds from a
// PauseCase row; the other tests use the default options and ride for 8 seconds first. Every test
// steps one frame before it lets level time pass or acts on the level. The outcome-panel tests
// fail the level first, because there neither the key nor the notice may open the pause panel.
struct PauseCase {
    const char* name;
    // Fills the preferences the level is started with, so each row can choose its own sound and
    // music settings.
    std::function<void(platform::PreferencesStore&)> store;
    /// Seconds of the level before the pause.
    double pause_at;
    // Whether the music plays one frame after the resume. False covers two situations, music
    // switched off and music not yet started; music_later tells them apart.
    bool music_after_resume;
    // Also decides the graveyard's night, which must be unmuted exactly when the engine sound is
    // enabled again.
    bool engine_sound_after_resume;
    /// The music plays once the level has run on for a while after the resume.
    bool music_later;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

// Searches by tag on every call and returns null when no object carries it, so the test asserts
// the result once before dereferencing it.
engine::AudioSource* engine_sound(LevelGame& game) {
    engine::Object* chassis = game.world().find_with_tag("Body");
    return chassis ? chassis->get_component<engine::AudioSource>() : nullptr;
}

class PauseAndResume : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseAndResume, ThePanelStopsTimeAndTheResumeBringsBackWhatWasPlaying) {
    const PauseCase& c = GetParam();
    LevelGameOptions options;
    options.store = c.store;
    LevelGame game(options);
    game.step_frames(1);
    GamePlay& level = game.level();
    // A new player leaves the tutorial card first; the tutorial start has no countdown and no music.
    if (shown(level.Tutorial)) tap(game, "TutorialButton");
    game.step_seconds(c.pause_at);
    ASSERT_TRUE(level.GhostSoundEffect->is_playing()) << "the graveyard's night plays from the level's start";

    tap(game, "PauseButton");
    game.step_frames(1);
    EXPECT_TRUE(level.GamePaused);
    EXPECT_TRUE(shown(level.PausePanel));
    EXPECT_EQ(game.engine().clock().time_scale(), 0.0);
    EXPECT_TRUE(level.GamePlaySound->mute()) << "the music is silent under the pause panel";
    ASSERT_NE(engine_sound(game), nullptr);
    EXPECT_FALSE(engine_sound(game)->enabled()) << "the engine is silent under the pause panel";
    EXPECT_TRUE(level.GhostSoundEffect->mute()) << "the night falls silent with the game";
    // Lets time go by under the panel. In the countdown row the music must still not be playing
    // after this wait.
    game.step_seconds(3.0);

    tap(game, "ResumeButton");
    game.step_frames(1);
    EXPECT_FALSE(level.GamePaused);
    EXPECT_FALSE(shown(level.PausePanel));
    EXPECT_EQ(game.engine().clock().time_scale(), 1.0);
    EXPECT_EQ(level.GamePlaySound->is_playing(), c.music_after_resume);
    // The mute flag is checked only in rows where the music should be heard; the others settle for
    // it not playing.
    if (c.music_after_resume) {
        EXPECT_FALSE(level.GamePlaySound->mute());
    }
    EXPECT_EQ(engine_sound(game)->enabled(), c.engine_sound_after_resume);
    EXPECT_EQ(level.GhostSoundEffect->mute(), !c.engine_sound_after_resume) << "the night comes back with the sounds";

    // For the countdown row this carries level time from about 3 to about 11 seconds, past the
    // "go", so music that was absent at the resume must play now.
    game.step_seconds(8.0);
    EXPECT_EQ(level.GamePlaySound->is_playing(), c.music_later);
}

const auto returning = LevelGameOptions::returning_player;
// The returning player's settings are written first so that the given value wins over them. The
// lambda keeps only a view of the key, so the key's characters must outlive it.
auto returning_with(std::string_view key, int value) {
    return [key, value](platform::PreferencesStore& store) {
        LevelGameOptions::returning_player(store);
        store.set_int(key, value);
    };
}

// A stored 1 switches a setting off: with Sound at 1 the engine and the night stay silent while
// the music returns, and with Music at 1 it is the other way round. The row names become test name
// suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseAndResume,
    ::testing::Values(
        // The music comes back for a rider who paused mid-level.
        PauseCase{"MidLevelMusicOn", returning, 8.0, true, true, true},
        PauseCase{"MidLevelSoundOffMusicOn", returning_with(keys::Sound, 1), 8.0, true, false, true},
        PauseCase{"MidLevelMusicOff", returning_with(keys::Music, 1), 8.0, false, true, false},
        // Paused before the countdown's "go": no music yet, and it starts at "go" as ever.
        PauseCase{"DuringTheCountdown", returning, 3.0, false, true, true},
        PauseCase{"TutorialStart", LevelGameOptions::new_player, 3.0, false, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PauseKey, TheBackKeyPausesAndResumesTheRide) {
    LevelGame game;
    game.step_frames(1);
    game.step_seconds(8.0);
    GamePlay& level = game.level();
    // The release gets a frame of its own, so the next call begins with the key up and counts as a
    // new press.
    const auto press_back = [&] {
        game.hold_key(engine::Key::escape);
        game.step_frames(1);
        game.release_key(engine::Key::escape);
        game.step_frames(1);
    };
    press_back();
    EXPECT_TRUE(shown(level.PausePanel));
    EXPECT_EQ(game.engine().clock().time_scale(), 0.0);
    press_back();
    EXPECT_FALSE(shown(level.PausePanel));
    EXPECT_EQ(game.engine().clock().time_scale(), 1.0);
    EXPECT_TRUE(level.GamePlaySound->is_playing());
}

TEST(PauseKey, DoesNothingOverTheOutcomePanels) {
    LevelGame game;
    game.step_frames(1);
    game.step_seconds(8.0);
    GamePlay& level = game.level();
    level.LevelFailedAction();
    game.step_seconds(2.1);
    // Without this check the missing pause panel below would prove nothing, since the outcome
    // panel might not have opened yet.
    ASSERT_TRUE(shown(level.GameOver));
    game.hold_key(engine::Key::escape);
    game.step_frames(2);
    EXPECT_FALSE(shown(level.PausePanel)) << "the pause button is hidden there";
}

TEST(PauseKey, GoingToTheBackgroundMidRidePausesWithThePanelAndComingBackLeavesItPaused) {
    LevelGame game;
    game.step_frames(1);
    game.step_seconds(8.0);
    GamePlay& level = game.level();
    // Focus lost or minimised: the desktop tells the engine, which tells every behaviour.
    game.engine().pause_app(true);
    game.step_frames(1);
    EXPECT_TRUE(level.GamePaused);
    EXPECT_TRUE(shown(level.PausePanel));
    EXPECT_EQ(game.engine().clock().time_scale(), 0.0);
    // Coming back must not undo the pause; only the resume button further down restarts the clock.
    game.engine().pause_app(false);
    game.step_seconds(3.0);
    EXPECT_TRUE(shown(level.PausePanel)) << "the ride waits for the player to resume";
    EXPECT_EQ(game.engine().clock().time_scale(), 0.0);
    // Away again while paused: the panel stays, nothing toggles.
    game.engine().pause_app(true);
    game.engine().pause_app(false);
    game.step_frames(1);
    EXPECT_TRUE(shown(level.PausePanel));
    tap(game, "ResumeButton");
    game.step_frames(1);
    EXPECT_FALSE(level.GamePaused);
    EXPECT_EQ(game.engine().clock().time_scale(), 1.0);
}

TEST(PauseKey, GoingToTheBackgroundOverAnOutcomePanelLeavesItAsItIs) {
    LevelGame game;
    game.step_frames(1);
    game.step_seconds(8.0);
    GamePlay& level = game.level();
    level.LevelFailedAction();
    game.step_seconds(2.1);
    ASSERT_TRUE(shown(level.GameOver));
    game.engine().pause_app(true);
    game.step_frames(1);
    EXPECT_FALSE(shown(level.PausePanel)) << "the pause button is hidden there";
    EXPECT_TRUE(shown(level.GameOver));
}

}  // namespace
}  // namespace game
