// The ride's rules in the level scene: the finish at speed, the crash's hand-overs
// (camera, layers, mines), the finish after a crash and the sounds of a new bike.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/bike/smooth_follow.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "tests/support/level_game.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using harness::play_through_countdown;
using harness::shown;

/// A long flat level: held throttle crosses its finish at 200 m well above 20 m/s.
LevelGameOptions long_flat_level() {
    // The ground runs from -20 m for 340 m, to 320 m, which leaves 120 m of flat beyond the finish
    // for the bike to stop on.
    LevelGameOptions options;
    options.level_text = R"({
        "time": 180, "start": 0, "checkpoints": [0, 60], "finish": 200,
        "lerp": {"position": [210, 4, -12], "look_at": [200, 3, 2]},
        "pieces": [{"type": "ground", "x": -20, "length": 340}], "scenery": []
    })";
    return options;
}

std::size_t crash_sounds_played(LevelGame& game) {
    const engine::AudioJournal* journal = game.engine().module<engine::AudioSystem>()->journal();
    // Counts the plays recorded under the name "BodyTrigger"; with no journal the result is 0.
    return journal ? journal->count(engine::AudioEventKind::play, "BodyTrigger") : 0;
}

TEST(FinishAtSpeed, TheWholeBikeStopsUprightWithTheRiderSeatedAndNoCrashSound) {
    LevelGame game(long_flat_level());
    play_through_countdown(game);
    Motorcycle_Controller& bike = game.bike();
    game.hold_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([] { return BodyTrigger::finish; }, 30.0)) << "the rider should reach the finish";
    // Taken at the contact, before the level starts to slow the bike; it shows that the stop below
    // begins from real speed.
    const float crossing_speed = glm::length(bike.body->velocity());
    EXPECT_GT(crossing_speed, 20.0f) << "the throttle was held all the way";
    game.step_seconds(5.0);  // the player is still holding the throttle

    EXPECT_FALSE(Motorcycle_Controller::crash) << "the rider must not fall off past the line";
    // These joints tie the rider to the bike and read as empty once the rider has come loose.
    EXPECT_TRUE(bike.hips && bike.leftHand && bike.rightFoot) << "the rider is still held on the bike";
    EXPECT_EQ(crash_sounds_played(game), 0u) << "no crash sounds under the celebration";
    EXPECT_LT(glm::length(bike.body->velocity()), 0.5f) << "the bike has stopped";
    const float pitch = bike.body->object().transform().euler_angles().z;
    // The angle is read as 0 to 360, so a slight lean the other way appears near 360. The smaller
    // of the two distances is the tilt: 350 counts as 10.
    EXPECT_LT(std::min(pitch, 360.0f - pitch), 20.0f) << "the bike stands upright";
    EXPECT_LT(bike.body->object().transform().position().x, 200.0f + 30.0f) << "inside the run-out past the line";
}

TEST(Crash, TheCameraFollowsTheRidersHandAndEveryPartOfTheRiderMeetsTheWreck) {
    LevelGame game;
    play_through_countdown(game);
    Motorcycle_Controller& bike = game.bike();
    // Fetched before the crash, because the joint that leads to the hand is let go when the rider
    // falls. The reference to the hand object itself is used afterwards.
    engine::Object& hand = bike.leftHand->object();
    ASSERT_EQ(game.level().Camera->get_component<SmoothFollow>()->target, engine::ObjectRef(bike.body->object()));

    game.crash_rider();
    // The camera and the collision rules are checked a frame after the crash, once the hand-over
    // has run.
    game.step_frames(1);
    ASSERT_TRUE(Motorcycle_Controller::crashed);
    EXPECT_EQ(game.level().Camera->get_component<SmoothFollow>()->target, engine::ObjectRef(hand))
        << "the camera turns to the falling rider's hand";

    engine::PhysicsWorld& physics = *game.engine().module<engine::PhysicsWorld>();
    const int motorcycle = physics.layer_from_name("Motorcycle");
    engine::Object& rider = *bike.object().find_in_tree("Rider");
    ASSERT_FALSE(rider.children().empty());
    for (const engine::Object* part : rider.children()) {
        const auto* collider = part->get_component<engine::Collider>();
        // Parts of the rider without a collider cannot meet the wreck and are passed over.
        if (!collider) continue;
        EXPECT_FALSE(physics.layer_collision_ignored(motorcycle, part->layer()))
            << part->name() << " must collide with the wreck after a crash";
        // Collisions can be switched off by layer or for a single pair of colliders, so both have
        // to be checked: either one would let the part fall through the wreck.
        EXPECT_FALSE(physics.collision_ignored(*collider, *bike.body->object().get_component<engine::Collider>()))
            << part->name();
    }
}

TEST(Crash, AMineHitCrashesTheRiderAndTakesATry) {
    LevelGame game;
    play_through_countdown(game);
    GamePlay& level = game.level();
    // Setting the flag by hand takes the place of touching a mine, so the test does not depend on
    // where a level has one.
    level.isCollideMines = true;
    game.step_frames(1);
    EXPECT_FALSE(level.isCollideMines) << "the bike consumes the mine flag";
    EXPECT_TRUE(Motorcycle_Controller::crashed);
    EXPECT_FALSE(Motorcycle_Controller::isControllable);
    EXPECT_FALSE(game.bike().hips) << "the rider is loose";
    EXPECT_EQ(level.Counter, 2);
    EXPECT_FALSE(shown(level.Input));
    EXPECT_TRUE(game.log().contains("Crashed howa hai abhi abhi"));

    // The flag has to be consumed again, but the rider is already loose, so Counter stays at 2.
    level.isCollideMines = true;  // a second mine while already loose
    game.step_frames(1);
    EXPECT_FALSE(level.isCollideMines);
    EXPECT_EQ(level.Counter, 2) << "a loose rider costs no second try";
}

TEST(Crash, TouchingTheFinishAfterACrashDoesNotWin) {
    LevelGame game;
    play_through_countdown(game);
    engine::Object& trigger = *game.bike().object().find_in_tree("BodyTrigger");
    game.crash_rider();
    engine::Object& finish = *game.world().find_with_tag("Finish");
    // The contact is passed straight to the handler, so the outcome does not hang on whether the
    // loose rider happens to roll over the line.
    trigger.get_component<BodyTrigger>()->on_trigger_enter(*finish.get_component<engine::Collider>());
    EXPECT_FALSE(BodyTrigger::finish);
    EXPECT_FALSE(trigger.get_component<BodyTrigger>()->isLevelComplete);
    EXPECT_FALSE(game.level().isComplete);
}

TEST(LevelRun, AFinishInAnEarlierRunKeepsNoCrashQuiet) {
    LevelGame game;
    // The flag is static and outlives a single level. It is set before the first frame, so the
    // start of the run has to clear it.
    BodyTrigger::isFinished = true;  // as a level finished earlier in the program's run leaves it
    play_through_countdown(game);
    EXPECT_FALSE(BodyTrigger::isFinished) << "a new level run starts with it clear";
    game.crash_rider();
    // Comparing the whole list asks for exactly one vibration, of 300, since the run began.
    EXPECT_EQ(game.device().vibrations(), std::vector<int>{300}) << "the crash vibrates";
}

TEST(LevelRun, ACrashAfterTheFinishStaysQuietInTheSameRun) {
    LevelGame game;
    play_through_countdown(game);
    game.hold_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([] { return BodyTrigger::isFinished; }, 20.0)) << "the rider reaches the finish";
    game.release_key(engine::Key::up);
    // One second is well short of the five after which the complete panel opens and vibrates, so
    // that vibration cannot be mistaken for the crash's.
    game.step_seconds(1.0);
    const std::size_t before = game.device().vibrations().size();
    game.crash_rider();
    EXPECT_EQ(game.device().vibrations().size(), before) << "no crash vibration once the level is finished";
}

TEST(Respawn, TheNewBikeHasItsExhaustRumbleWhenSoundsAreOn) {
    LevelGame game;
    play_through_countdown(game);
    // Looks the exhaust source up on the bike it is given, so the respawned bike is asked for its
    // own and not the first bike's.
    auto rumble_of = [](engine::Object& bike) { return bike_sounds::exhaust_of(bike); };
    ASSERT_TRUE(rumble_of(game.bike().object())->enabled()) << "the first bike rumbles";
    game.crash_rider();
    game.step_seconds(3.0);
    ASSERT_TRUE(game.level().CurrentBall);
    // Equality with Checkpoint::temp shows that the current bike is the one made by the respawn;
    // without it the check below could be reading the first bike.
    ASSERT_EQ(game.level().CurrentBall, Checkpoint::temp) << "a respawned bike";
    EXPECT_TRUE(rumble_of(*game.level().CurrentBall)->enabled()) << "the respawned bike rumbles as well";
}

}  // namespace
}  // namespace game
