// The finish line: the bonus, the celebration, the parked camera and the hand-over to the outcome.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/bike/smooth_follow.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "game/store_keys.h"
#include "tests/game/level_exit/level_exit_support.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::shown;

int coins(LevelGame& game) { return game.prefs().get_int(keys::Coins); }

/// Only the finish line's own reaction is left: the rider's trigger no longer sees the finish.
void switch_off_rider_trigger(LevelGame& game) {
    // Looks under the bike in play at the time of the call, so this has to run after the
    // countdown. The chassis still meets the finish line, and the line's own reaction can be
    // tested by itself.
    engine::Object* trigger = game.bike().object().find_in_tree("BodyTrigger");
    ASSERT_NE(trigger, nullptr);
    trigger->get_component<BodyTrigger>()->set_enabled(false);
}

/// Holds the throttle until `reached` holds; false after `max_seconds`.
bool ride_until(LevelGame& game, const std::function<bool()>& reached, double max_seconds = 20.0) {
    game.hold_key(engine::Key::up);
    const bool done = game.step_until(reached, max_seconds);
    // Released whether or not the condition was met, so the steps after this call run without
    // throttle.
    game.release_key(engine::Key::up);
    return done;
}

/// Seconds until `happened` holds, stepping frame by frame; `limit` when it never does.
double seconds_until(LevelGame& game, const std::function<bool()>& happened, double limit) {
    // Measured in real time, so the result does not depend on the time scale. It is exact to about
    // a frame, since the condition is looked at once per frame.
    const double from = game.engine().clock().real_time();
    if (!game.step_until(happened, limit)) return limit;
    return game.engine().clock().real_time() - from;
}

TEST(FinishLine, TheChassisPaysTheBonusCelebratesAndParksTheCamera) {
    LevelGame game;
    harness::play_through_countdown(game);
    switch_off_rider_trigger(game);
    GamePlay& level = game.level();
    ASSERT_EQ(level.FireworksParticle.size(), 3u);
    for (const engine::ObjectRef& firework : level.FireworksParticle) ASSERT_FALSE(shown(firework));
    engine::Object* lerp = game.world().find_with_tag("Lerp");
    ASSERT_NE(lerp, nullptr);
    engine::AudioSource* engine_sound = game.world().find_with_tag("Body")->get_component<engine::AudioSource>();
    // Muted by hand beforehand, as otherwise the later check could not tell a sound switched on at
    // the line from one that was on all along.
    engine_sound->set_mute(true);

    // The store starts without coins, so the first coins mark the frame in which the line reacted.
    // All the checks up to the next step look at that same moment.
    ASSERT_TRUE(ride_until(game, [&] { return coins(game) > 0; })) << "the chassis should reach the finish line";
    EXPECT_EQ(coins(game), 50);
    EXPECT_TRUE(game.log().contains("Unlocking Levels at: 0"));
    EXPECT_TRUE(BodyTrigger::isFinished);
    EXPECT_TRUE(level.isComplete);
    EXPECT_FALSE(shown(level.Input)) << "riding input ends at the line";
    EXPECT_TRUE(shown(level.Finished));
    for (const engine::ObjectRef& firework : level.FireworksParticle) EXPECT_TRUE(shown(firework));
    EXPECT_FALSE(level.Camera->get_component<SmoothFollow>()->enabled());
    EXPECT_EQ(level.Camera->transform().position(), lerp->transform().position());
    EXPECT_EQ(level.Camera->transform().rotation(), lerp->transform().rotation());
    EXPECT_FALSE(engine_sound->mute()) << "the engine is heard again at the line";

    game.step_seconds(1.1);
    EXPECT_FALSE(shown(level.Finished)) << "the banner goes after a second";
    for (const engine::ObjectRef& firework : level.FireworksParticle) EXPECT_TRUE(shown(firework));
    EXPECT_EQ(level.Camera->transform().position(), lerp->transform().position()) << "the camera stays parked";
    // Adds up to 6.1 s since the line, just past the 6 s for which the fireworks burn. The 2 s
    // after that bring it to 8.1 s, past the 8 s at which the panel opens.
    game.step_seconds(5.0);
    for (const engine::ObjectRef& firework : level.FireworksParticle) EXPECT_FALSE(shown(firework));
    game.step_seconds(2.0);
    EXPECT_TRUE(shown(level.LevelComplete)) << "the outcome routine opens the complete panel";
    // The 50 from the line plus 1000 for the completed level.
    EXPECT_EQ(coins(game), 1050);
}

struct PanelDelayCase {
    const char* name;
    bool rider_trigger_on;
    /// From the first contact with the finish (the rider's, else the line's) to the complete panel.
    double seconds;
};

void PrintTo(const PanelDelayCase& c, std::ostream* out) { *out << c.name; }

class PanelDelay : public ::testing::TestWithParam<PanelDelayCase> {};

TEST_P(PanelDelay, TheCompletePanelOpensAfterTheFirstWayToEnd) {
    const PanelDelayCase& c = GetParam();
    LevelGame game;
    harness::play_through_countdown(game);
    if (!c.rider_trigger_on) switch_off_rider_trigger(game);
    GamePlay& level = game.level();

    // The rider's trigger sets a flag at its contact. With that trigger off the flag cannot be
    // used, so the line's first coins mark the contact instead.
    const auto contact = [&] { return c.rider_trigger_on ? BodyTrigger::finish : coins(game) > 0; };
    ASSERT_TRUE(ride_until(game, contact));
    // Both ends are seen only at frame borders, hence a tolerance of one and a half frames. The
    // limit of 12 s lies above both expected times, so a panel that never opens cannot pass.
    EXPECT_NEAR(seconds_until(game, [&] { return shown(level.LevelComplete); }, 12.0), c.seconds,
                1.5 * LevelGame::frame_time);
}

// The line's way takes 8 s, made up of 6 s of fireworks and 2 s more. The rider's own way takes 5
// s from its contact and so opens the panel first.
INSTANTIATE_TEST_SUITE_P(Cases, PanelDelay,
                         ::testing::Values(PanelDelayCase{"RiderReachesTheFinish", true, 5.0},
                                           PanelDelayCase{"OnlyTheLineSeesTheBike", false, 8.0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FinishLine, EveryEntryOfTheChassisPaysAndCelebratesAgain) {
    LevelGame game;
    harness::play_through_countdown(game);
    switch_off_rider_trigger(game);
    GamePlay& level = game.level();

    ASSERT_TRUE(ride_until(game, [&] { return coins(game) > 0; }));
    game.step_seconds(1.1);
    // The banner has to be gone before the second entry, or seeing it afterwards would prove
    // nothing.
    ASSERT_FALSE(shown(level.Finished));
    // Bounced back out of the line, then on into it again.
    const float finish_x = game.world().find_with_tag("Finish")->transform().position().x;
    // The shift that puts the bike 5 m short of the line. With a finish at 60 and the bike at 61
    // it is 60 - 5 - 61 = -6, which moves the bike to 55.
    const float back = finish_x - 5.0f - game.bike_x();
    game.bike().object().transform().translate(engine::Vec3(back, 0.0f, 0.0f), engine::Space::world);
    // A few frames let the physics notice that the bike has left the line, so that the next
    // contact counts as a new entry. The coins must still be 50, as leaving pays nothing.
    game.step_frames(3);
    ASSERT_EQ(coins(game), 50);
    ASSERT_TRUE(ride_until(game, [&] { return coins(game) > 50; }));
    EXPECT_EQ(coins(game), 100);
    EXPECT_TRUE(shown(level.Finished)) << "the banner shows again";
    EXPECT_EQ(game.log().count("Unlocking Levels at: 0"), 2u);
}

TEST(FinishLine, StoppedTimeHoldsTheFireworksAndTheHandOver) {
    LevelGame game;
    harness::play_through_countdown(game);
    switch_off_rider_trigger(game);
    GamePlay& level = game.level();
    ASSERT_TRUE(ride_until(game, [&] { return coins(game) > 0; }));

    game.step_seconds(3.0);
    // Half of the fireworks' 6 s have passed when time stops. The 20 real seconds that follow
    // would be enough for the whole sequence if it did not wait on game time.
    level.SettingTimeScale(0.0f);
    game.step_seconds(20.0);
    for (const engine::ObjectRef& firework : level.FireworksParticle) EXPECT_TRUE(shown(firework));
    EXPECT_FALSE(shown(level.LevelComplete));

    level.SettingTimeScale(1.0f);
    // Game time goes on from 3 s to 5.9 s, just before the fireworks end, and the next 0.2 s carry
    // it to 6.1 s. The last 2 s reach 8.1 s, past the hand-over.
    game.step_seconds(2.9);
    for (const engine::ObjectRef& firework : level.FireworksParticle) EXPECT_TRUE(shown(firework));
    game.step_seconds(0.2);
    for (const engine::ObjectRef& firework : level.FireworksParticle) EXPECT_FALSE(shown(firework));
    EXPECT_FALSE(shown(level.LevelComplete));
    game.step_seconds(2.0);
    EXPECT_TRUE(shown(level.LevelComplete)) << "the hand-over runs once time runs again";
}

// Separates the crash flag left over from an earlier level from a real respawn in this one. Only
// the respawn may change which bike the controller names.
struct FinishingBikeCase {
    const char* name;
    /// A crash in an earlier level of the same run (the crash flag is never cleared).
    bool crashed_before;
    bool crash_and_respawn_here;
    bool names_respawned_bike;
};

void PrintTo(const FinishingBikeCase& c, std::ostream* out) { *out << c.name; }

class FinishingBike : public ::testing::TestWithParam<FinishingBikeCase> {};

TEST_P(FinishingBike, TheLevelControllerNamesTheBikeThatFinished) {
    const FinishingBikeCase& c = GetParam();
    LevelGame game;
    harness::play_through_countdown(game);
    GamePlay& level = game.level();
    const engine::ObjectRef first_bike = level.MotorBikeController;
    // The flag is static, so it outlives a level. Setting it by hand gives the state after an
    // earlier crash without having to play that level.
    Motorcycle_Controller::isCrashed = c.crashed_before;
    if (c.crash_and_respawn_here) {
        ASSERT_TRUE(game.ride_to(14.0f)) << "past the checkpoint at 12 m";
        game.crash_rider();
        // The static reference holds the bike placed at the checkpoint and is empty until there is
        // one, so its turning true marks the respawn.
        ASSERT_TRUE(game.step_until([] { return bool(Checkpoint::temp); }, 5.0)) << "a new bike at the checkpoint";
        game.step_seconds(1.0);
    }

    ASSERT_TRUE(ride_until(game, [&] { return coins(game) > 0; })) << "the bike in play should reach the line";
    if (c.names_respawned_bike) {
        EXPECT_EQ(level.MotorBikeController, Checkpoint::temp);
        EXPECT_NE(level.MotorBikeController, first_bike);
    } else {
        EXPECT_EQ(level.MotorBikeController, first_bike);
    }
    game.step_seconds(8.0);
    EXPECT_TRUE(shown(level.LevelComplete)) << "the respawned bike finishes the level as any other";
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishingBike,
                         ::testing::Values(FinishingBikeCase{"NoCrash", false, false, false},
                                           FinishingBikeCase{"CrashInAnEarlierLevelOnly", true, false, false},
                                           FinishingBikeCase{"RespawnedInThisLevel", false, true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FinishLine, ACompletedLevelWithADoubledRewardPays2050Coins) {
    LevelGame game;
    harness::play_through_countdown(game);
    GamePlay& level = game.level();
    // The rider's trigger stays on here, so both ways to end the level are active. The total of
    // 1050 shows that the level's reward is still paid once.
    ASSERT_TRUE(ride_until(game, [&] { return shown(level.LevelComplete); }, 30.0));
    EXPECT_EQ(coins(game), 1050) << "50 at the line and 1000 at the panel";
    game.close_advert();  // the level-complete interstitial
    game.step_frames(1);

    harness::tap(game, "DoubleCoinsButton");
    harness::tap(game, "WatchButton");
    game.watch_advert();
    // The advert pays the panel's 1000 a second time but not the 50 from the line: 1050 + 1000 =
    // 2050.
    EXPECT_EQ(coins(game), 2050);
}

}  // namespace
}  // namespace game
