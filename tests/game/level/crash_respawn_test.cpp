// A try lost and the bike back at the last checkpoint; the checkpoints' own rules.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "game/store_keys.h"
#include "tests/support/level_game.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::click;
using harness::level_reports;
using harness::shown;
using harness::play_through_countdown;

// Checkpoints are numbered from 1 in the scene, and the bike starts on number 1.
engine::Object& checkpoint(LevelGame& game, int number) { return game.get("Checkpoint " + std::to_string(number)); }

/// Seconds stepped until `done` holds, frame by frame.
double seconds_until(LevelGame& game, const std::function<bool()>& done, double limit = 10.0) {
    const double start = game.engine().clock().time();
    // An EXPECT, so when the limit passes the test is marked failed but still gets the time
    // stepped so far.
    EXPECT_TRUE(game.step_until(done, limit));
    return game.engine().clock().time() - start;
}

TEST(CrashWithTriesLeft, RespawnsUprightAtTheLastCheckpointAndTheClockResumes) {
    LevelGame game;
    play_through_countdown(game);
    GamePlay& level = game.level();
    ASSERT_TRUE(game.ride_to(14.0f));
    ASSERT_EQ(Checkpoint::lastPoint, engine::ObjectRef(checkpoint(game, 2)));
    // A checkpoint turned in the scene: the bike must still come back upright.
    checkpoint(game, 2).transform().set_rotation(glm::angleAxis(glm::radians(30.0f), engine::Vec3(0, 0, 1)));
    // Kept before the crash because the level's own reference moves on to the new bike. This one
    // turns false once the old bike is gone.
    const engine::ObjectRef first_bike = level.CurrentBall;

    game.crash_rider();
    game.step_until([] { return Motorcycle_Controller::crashed; }, 1.0);
    const double crash_time = game.engine().clock().time();
    // The level starts with three tries, and the crash takes one.
    EXPECT_EQ(level.Counter, 2);
    EXPECT_EQ(level.TriesText->text(), "2");

    const double until_go = seconds_until(game, [&] { return shown(level.GO); });
    // The two seconds run from the crash, not from the start of the wait, so the wait's length is
    // only printed on failure. Two frames of slack cover the stepping.
    EXPECT_NEAR(game.engine().clock().time() - crash_time, 2.0, 2.0 * LevelGame::frame_time) << until_go;
    EXPECT_FALSE(shown(level.TimerCounter)) << "the clock waits for the respawn countdown";
    // The removal of the old bike and the arrival of the new one are checked two frames after GO
    // shows. The countdown check further down adds these frames back.
    game.step_frames(2);
    EXPECT_FALSE(first_bike) << "the crashed bike removes itself";
    ASSERT_TRUE(level.CurrentBall);
    EXPECT_EQ(level.CurrentBall, Checkpoint::temp);
    const engine::Transform& placed = level.CurrentBall->transform();
    EXPECT_NEAR(placed.position().x, Checkpoint::lastPoint->transform().position().x, 1e-3f)
        << "the new bike stands at the last checkpoint the crashed bike reached";
    // The dot product of two unit quaternions is 1 when they are the same rotation. Had the bike
    // taken over the checkpoint's 30 degree turn, it would be cos(15°), about 0.966, and fail.
    EXPECT_NEAR(glm::dot(placed.rotation(), engine::Quat(1, 0, 0, 0)), 1.0f, 1e-4f) << "the new bike stands upright";

    const double until_clock = seconds_until(game, [&] { return shown(level.TimerCounter); });
    // GO had already been up for the two frames stepped above, so they are added to make the full
    // half second from GO to the clock.
    EXPECT_NEAR(until_clock + 2.0 * LevelGame::frame_time, 0.5, 2.0 * LevelGame::frame_time);
    EXPECT_FALSE(shown(level.GO));
    EXPECT_TRUE(Motorcycle_Controller::isControllable);
    EXPECT_FALSE(Motorcycle_Controller::crashed);

    const float respawned_at = game.bike_x();
    // The target is relative to where the new bike stands, so the test does not depend on the
    // checkpoint's position.
    EXPECT_TRUE(game.ride_to(respawned_at + 8.0f, 5.0)) << "the new bike rides on";
    EXPECT_FALSE(Motorcycle_Controller::crash) << "the new rider does not crash into himself";
}

struct CrashNoticeCase {
    const char* name;
    /// The finished flag is up, as a finish leaves it for the rest of the level run.
    bool finished_before;
    // The setting is inverted: 0 lets the phone vibrate and 1 switches it off.
    int vibrate_switch;
    bool vibrates;
    bool logs_the_tries;
};

// gtest prints a failing parameter through this overload, so the report shows the case's name
// instead of the raw bytes of the struct.
void PrintTo(const CrashNoticeCase& c, std::ostream* out) { *out << c.name; }

class CrashNotice : public ::testing::TestWithParam<CrashNoticeCase> {};

TEST_P(CrashNotice, ACrashVibratesAndLogsTheTriesUnlessTheLevelRunHasBeenFinished) {
    const CrashNoticeCase& c = GetParam();
    harness::LevelGameOptions options;
    options.store = [&c](platform::PreferencesStore& store) {
        harness::LevelGameOptions::returning_player(store);
        store.set_int(keys::Vibrate, c.vibrate_switch);
    };
    LevelGame game(options);
    play_through_countdown(game);
    // The flag is set by hand, so the run counts as finished while the bike is still on the track
    // and can crash.
    BodyTrigger::isFinished = c.finished_before;
    // Both counts are taken before the crash and compared as differences, so whatever the start of
    // the level vibrated or logged does not matter.
    const std::size_t vibrations = game.device().vibrations().size();
    const std::size_t tries_lines = game.log().count("3");

    game.crash_rider();
    EXPECT_EQ(game.device().vibrations().size(), vibrations + (c.vibrates ? 1 : 0));
    EXPECT_EQ(game.log().count("3"), tries_lines + (c.logs_the_tries ? 1 : 0)) << "the tries left, before the loss";
    game.step_until([] { return Motorcycle_Controller::crashed; }, 1.0);
    EXPECT_EQ(game.level().Counter, 2) << "quiet or not, the crash costs a try";
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, CrashNotice,
                         ::testing::Values(CrashNoticeCase{"FirstCrash", false, 0, true, true},
                                           CrashNoticeCase{"VibrationSwitchedOff", false, 1, false, true},
                                           CrashNoticeCase{"AfterTheFinishInThisLevelRun", true, 0, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CrashWithTriesLeft, TheLiftMovesTheRespawnedBikeNotTheFirstOne) {
    LevelGame game;
    play_through_countdown(game);
    GamePlay& level = game.level();
    game.crash_rider();
    // Three seconds cover the two before GO and the half second before the clock resumes, so the
    // new bike is in play.
    game.step_seconds(3.0);
    ASSERT_TRUE(level.CurrentBall);
    ASSERT_EQ(level.CurrentBall, Checkpoint::temp);
    ASSERT_NE(level.MotorBikeController, level.CurrentBall) << "the scene still names the first bike";

    const engine::Vec3 before = level.CurrentBall->transform().position();
    ASSERT_TRUE(click(game, "JumpButton"));
    // The click is what points this field at the current bike. Without that step the lift would
    // act on the reference to the crashed one.
    EXPECT_EQ(level.MotorBikeController, level.CurrentBall);
    const engine::Vec3 moved = level.CurrentBall->transform().position() - before;
    // The lift shifts the bike by half a unit back and three up. The tolerance of 1e-4 leaves no
    // room for riding or falling between the two readings.
    EXPECT_NEAR(moved.x, -0.5f, 1e-4f);
    EXPECT_NEAR(moved.y, 3.0f, 1e-4f);
    EXPECT_FALSE(level.JumpButton->get_component<engine::Button>()->interactable());
    game.step_seconds(1.6);
    EXPECT_TRUE(level.JumpButton->get_component<engine::Button>()->interactable()) << "the lift is back after 1.5 s";
}

TEST(LastTry, OpensTheFailedPanelOnceThoughTwoOutcomeRoutinesRun) {
    LevelGame game;
    play_through_countdown(game);
    GamePlay& level = game.level();
    level.Counter = 1;
    game.crash_rider();
    // The checks at 1.9 and 2.1 seconds bracket the two second delay between the crash and the
    // panel.
    game.step_seconds(1.9);
    EXPECT_FALSE(shown(level.GameOver));
    game.step_seconds(0.2);
    EXPECT_TRUE(shown(level.GameOver));
    EXPECT_TRUE(shown(level.LevelFailedText));
    EXPECT_FALSE(shown(level.TimerOverText));
    EXPECT_TRUE(game.ads().screen.full_screen_showing()) << "one interstitial over the panel";
    EXPECT_EQ(game.engine().clock().time_scale(), 0.0);
    // Two stops in the log against one "Failed" report show that both routines ran but only one
    // got as far as opening the panel.
    EXPECT_EQ(game.log().count("Timer Stop"), 2u) << "both routines ran their common steps";
    EXPECT_EQ(level_reports(game, "Failed"), 1);
    EXPECT_EQ(game.device().vibrations().size(), 2u) << "the crash and the failed panel vibrate, once each";
    EXPECT_EQ(level.Counter, 0);
    EXPECT_TRUE(shown(level.GO)) << "the respawn countdown's first step runs under the panel";
    // Frames can still be stepped while the time scale is 0, so the crashed bike is removed
    // although game time stands still.
    game.step_frames(2);
    EXPECT_FALSE(level.CurrentBall) << "the crashed bike goes and, with no tries left, no new one comes";
}

TEST(Tries, ImagesFollowTheCounterUpToThreeAndStayAbove) {
    LevelGame game;
    game.step_frames(1);
    GamePlay& level = game.level();
    // Read anew at each call, in the order of the images, so the vectors below list the first,
    // second and third image.
    const auto images = [&] {
        return std::vector<bool>{level.Lives1->enabled(), level.Lives2->enabled(), level.Lives3->enabled()};
    };
    level.Counter = 1;
    // The images follow the counter as a frame runs, so each change needs a step before they are
    // read.
    game.step_frames(1);
    EXPECT_EQ(images(), (std::vector<bool>{true, false, false}));
    level.GiveFullHealth();
    level.GiveFullHealth();
    // Each call adds three tries instead of filling up to three: 1 + 3 + 3 = 7. The text is
    // already right before the next frame.
    EXPECT_EQ(level.Counter, 7);
    EXPECT_EQ(level.TriesText->text(), "7");
    game.step_frames(1);
    EXPECT_EQ(images(), (std::vector<bool>{true, false, false})) << "more than three tries leaves the images";
    level.Counter = 3;
    game.step_frames(1);
    EXPECT_EQ(images(), (std::vector<bool>{true, true, true}));
}

TEST(Checkpoints, TheFirstTouchIsSilentAndLaterOnesAreCollectedBackwardsToo) {
    LevelGame game;
    play_through_countdown(game);
    GamePlay& level = game.level();
    engine::Button& revive = *level.rewardButton->get_component<engine::Button>();

    // The bike starts on the first checkpoint.
    EXPECT_EQ(Checkpoint::lastPoint, engine::ObjectRef(checkpoint(game, 1)));
    EXPECT_FALSE(Checkpoint::SavingReward);
    // The touch at the start sets the respawn point but leaves SavingReward empty, and with it the
    // sound, banner, vibration and revive button stay off.
    EXPECT_EQ(game.log().count("First Time"), 1u);
    EXPECT_EQ(game.log().count("CheckPoint"), 0u);
    EXPECT_FALSE(level.CheckpointSound->is_playing());
    EXPECT_FALSE(shown(level.CheckPoints));
    EXPECT_TRUE(game.device().vibrations().empty());
    EXPECT_FALSE(revive.interactable());
    EXPECT_FALSE(level.isActiveReviveButton);

    ASSERT_TRUE(game.ride_to(12.5f));
    engine::Object& second = checkpoint(game, 2);
    // Sound and banner are checked before the bike is stopped, because the banner stays up for
    // only 1.3 seconds.
    EXPECT_TRUE(level.CheckpointSound->is_playing());
    EXPECT_TRUE(shown(level.CheckPoints));
    ASSERT_TRUE(game.stop_bike());
    EXPECT_EQ(Checkpoint::lastPoint, engine::ObjectRef(second));
    EXPECT_EQ(Checkpoint::SavingReward, engine::ObjectRef(second));
    EXPECT_EQ(game.log().count("CheckPoint"), 1u);
    EXPECT_EQ(game.device().vibrations(), std::vector<int>{300});
    EXPECT_TRUE(revive.interactable());
    EXPECT_TRUE(level.isActiveReviveButton);
    EXPECT_FALSE(second.child(0)->active_self()) << "the look before collection goes";
    EXPECT_TRUE(second.child(1)->active_self()) << "the collected look shows";
    game.step_seconds(1.4);
    EXPECT_FALSE(shown(level.CheckPoints)) << "the banner goes after 1.3 s";

    // Touches as the physics would deliver them: the bike's frame entering a checkpoint.
    engine::Collider& frame = *game.bike().object().find_in_tree("Frame")->get_component<engine::Collider>();
    second.get_component<Checkpoint>()->on_trigger_enter(frame);
    EXPECT_EQ(game.log().count("CheckPoint"), 1u) << "the respawn point itself ignores another touch";

    ASSERT_TRUE(game.ride_to(31.0f));
    EXPECT_EQ(Checkpoint::lastPoint, engine::ObjectRef(checkpoint(game, 3)));
    second.get_component<Checkpoint>()->on_trigger_enter(frame);
    // One from the first ride, one for checkpoint 3 on the way to 31, and one for touching the
    // second again: a touch is ignored only at the current respawn point, not at every checkpoint
    // already collected.
    EXPECT_EQ(game.log().count("CheckPoint"), 3u);
    EXPECT_EQ(Checkpoint::lastPoint, engine::ObjectRef(second)) << "an earlier checkpoint moves the point back";

    engine::Collider& wheel = *game.bike().rearWheel->object().get_component<engine::Collider>();
    // Checkpoint 3 is not the respawn point at this moment, so the bike's frame would have
    // collected it. That the point stays put is down to the wheel alone.
    checkpoint(game, 3).get_component<Checkpoint>()->on_trigger_enter(wheel);
    EXPECT_EQ(Checkpoint::lastPoint, engine::ObjectRef(second)) << "only the part tagged \"Player\" collects";
}

}  // namespace
}  // namespace game
