// The ghost of the best run in the level scene: kept at a new best, ridden again step for step,
// and never more than a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/level_run/level_run.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/body_trigger.h"
#include "game/ghost/ghost_parts.h"
#include "game/ghost/ghost_recorder.h"
#include "game/ghost/ghost_rider.h"
#include "game/level/game_play.h"
#include "game/records/best_time.h"
#include "game/store_keys.h"
#include "platform/file_shelf.h"
#include "tests/support/case_names.h"
#include "tests/support/level_game.h"

namespace game::ghost {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using harness::shown;

/// The level scene with a shelf in memory for the ghosts, and what the run wrote and sent.
struct GhostRun {
    // Must stay the first member: `shelf` is set up from this game's engine, and members are
    // initialised in the order they are declared.
    LevelGame game;
    // Refers to the module added to the engine of `game`, so it is good only as long as that game
    // is.
    platform::FileShelf& shelf;
    // Integer writes in the order they were made, starting after the set-up, because the observer
    // is attached last.
    std::vector<std::pair<std::string, int>> writes;

    // The ghost file is on the shelf before a test steps its first frame; an empty string means
    // that no file is written. The observer holds `this`, so a GhostRun must stay where it was
    // built and not be copied or moved.
    explicit GhostRun(const LevelGameOptions& options = {}, const std::string& ghost_file = {}, int bike = 0)
        : game(options), shelf(game.engine().add_module(platform::FileShelf::in_memory(game.engine().log()))) {
        if (!ghost_file.empty()) shelf.write(file_name(0, bike), ghost_file);
        game.prefs().set_write_observer([this](std::string_view key, int value) { writes.emplace_back(key, value); });
    }

    // Looked up at each call, since a restart loads the scene again and a reference kept from
    // before would point to the old component.
    GhostRider& rider() { return *game.get("Ghost").get_component<GhostRider>(); }
    GhostRecorder& recorder() { return *game.get("GhostRecorder").get_component<GhostRecorder>(); }
};

/// The countdown, the throttle held to the line, then the complete panel; `each_frame` after
/// every frame. The same call rides the same run.
void ride_to_the_finish(LevelGame& game, const std::function<void()>& each_frame = [] {}) {
    game.step_frames(1);
    // At 60 frames a second 7.2 seconds are 432 frames. Rounding keeps a product just below 432
    // from being cut to 431, and a fixed count makes every ride press the throttle on the same
    // frame.
    int countdown_frames = static_cast<int>(std::lround(7.2 / harness::TestApp::frame_time));
    // The count is compared before it is lowered, so a start at 432 ends on the 433rd call, and
    // `each_frame` has run at every one. A failed assertion leaves only this function, not the
    // test that called it.
    ASSERT_TRUE(game.step_until([&] { each_frame(); return countdown_frames-- == 0; }, 10.0));
    game.hold_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([&] { each_frame(); return BodyTrigger::finish; }, 25.0)) << "the rider should finish";
    game.release_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([&] { each_frame(); return shown(game.level().LevelComplete); }, 10.0));
}

/// A returning player on `bike`.
LevelGameOptions on_bike(int bike) {
    LevelGameOptions options;
    // The bike is captured by value because the callback is used after this function has returned.
    options.store = [bike](platform::PreferencesStore& store) {
        LevelGameOptions::returning_player(store);
        store.set_int(keys::SaveBikeValue, bike);
    };
    return options;
}

/// A first finish of level 0 on `bike`, kept as its ghost: the file's bytes.
std::string first_finish_ghost(int bike) {
    // Plays the level on an empty shelf. If nothing was kept the result is an empty string, which
    // GhostRun takes as no ghost at all.
    GhostRun first(on_bike(bike));
    ride_to_the_finish(first.game);
    EXPECT_TRUE(first.recorder().kept()) << "a first finish is a new best";
    EXPECT_TRUE(first.game.log().contains("Ghost kept: " + file_name(0, bike)));
    return first.shelf.read(file_name(0, bike)).value_or("");
}

/// Ridden once per bike and test program.
const std::string& ghost_of_a_first_finish(int bike = 0) {
    // A map's entries stay in place when others are added, so the references handed out earlier
    // remain good for the rest of the program.
    static std::map<int, std::string> kept;
    // The check comes first because the argument of `emplace` is worked out before the call:
    // without it the level would be ridden each time.
    if (!kept.contains(bike)) kept.emplace(bike, first_finish_ghost(bike));
    return kept.at(bike);
}

// The order is that of `for_each_part`, and it matters: index i here is matched with pose i and
// with piece i of the ghost.
std::vector<engine::Object*> parts_of(engine::Object& bike) {
    std::vector<engine::Object*> parts;
    for_each_part(bike, [&parts](engine::Object& part) { parts.push_back(&part); });
    return parts;
}

// Reads the stored bytes back and holds the number of poses against the finish time. At 50 steps a
// second a step is 2 hundredths, so a run of 2000 hundredths should have about 1000 poses.
TEST(GhostKept, ANewBestKeepsTheRunFromTheClocksStartToTheFinish) {
    const GhostRead read = read_ghost(ghost_of_a_first_finish());
    ASSERT_TRUE(read) << read.error;
    const GhostTrack& track = *read.track;
    EXPECT_EQ(track.level, 0);
    EXPECT_EQ(track.bike, 0);
    EXPECT_GT(track.parts, 5) << "chassis, forks, wheels and the rider's parts";
    EXPECT_GT(track.finish_hundredths, 0);
    // One pose a physics step while the clock ran to the line (rounding of the time aside).
    EXPECT_NEAR(track.steps() * 2, track.finish_hundredths, 4);
    // Compares the first part at the last and the first step, so a track that repeats one pose
    // fails even with the right length.
    EXPECT_GT(track.step(track.steps() - 1)[0].position.x, track.step(0)[0].position.x + 40.0f) << "it rode to the line";
}

TEST(GhostKept, ARunWithACrashKeepsAPoseEveryStepThroughTheRespawn) {
    GhostRun run;
    LevelGame& game = run.game;
    // The game's time from the clock's start to the line, which the ghost keeps, and the part of
    // it the clock stood still for while the bike came back.
    bool started = false;
    // Seconds summed frame by frame by `watch`, which has to be called in each wait between the
    // countdown and the line.
    double stood_still = 0.0;
    const auto watch = [&] {
        const bool running = level_clock_running();
        started = started || running;
        // Without `started` the countdown would be counted as standing still, and without the
        // finish test so would the time after the line.
        if (started && !running && !BodyTrigger::finish) stood_still += harness::TestApp::frame_time;
    };
    harness::play_through_countdown(game);
    game.hold_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([&] { watch(); return game.bike_x() > 14.0f; }, 10.0));
    game.release_key(engine::Key::up);
    // The throttle is released before the crash and pressed again once the bike is back, so the
    // bike is not driven in between.
    game.crash_rider();
    ASSERT_TRUE(game.step_until([&] { watch(); return game.level().Respawn; }, 5.0));
    game.hold_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([&] { watch(); return BodyTrigger::finish; }, 30.0));
    game.release_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 10.0));
    const GhostRead read = read_ghost(run.shelf.read(file_name(0, 0)).value_or(""));
    ASSERT_TRUE(read) << read.error;
    EXPECT_GT(stood_still, 0.3) << "the clock waits for the bike to come back";
    // The ghost goes on while the clock stands: with a finish at 2000 hundredths and half a second
    // of standing still, 2050 hundredths or about 1025 steps are expected.
    EXPECT_NEAR(read.track->steps() * 2, read.track->finish_hundredths + stood_still * 100.0, 6.0)
        << "a pose every step of the game's time, the crash and the respawn included";
}

TEST(GhostKept, ASlowerFinishOrAFailedRunKeepsNoGhost) {
    LevelGameOptions slower;
    slower.store = [](platform::PreferencesStore& store) {
        LevelGameOptions::returning_player(store);
        // A best time so short that this ride cannot beat it, which makes the finish a slower one.
        store.set_int(best_time::key(0, 0), 200);
    };
    GhostRun run(slower);
    ride_to_the_finish(run.game);
    EXPECT_FALSE(run.recorder().kept());
    EXPECT_FALSE(run.shelf.read(file_name(0, 0)).has_value());

    GhostRun failed;
    harness::play_through_countdown(failed.game);
    // With the counter at 1 a single crash leads to the game-over panel instead of a respawn.
    failed.game.level().Counter = 1;
    failed.game.crash_rider();
    ASSERT_TRUE(failed.game.step_until([&] { return shown(failed.game.level().GameOver); }, 3.0));
    // A further second leaves room for a late write, so the empty shelf is not just a matter of
    // looking too soon.
    failed.game.step_seconds(1.0);
    EXPECT_FALSE(failed.shelf.read(file_name(0, 0)).has_value());
}

class GhostOfEachBike : public ::testing::TestWithParam<int> {};

// Rides the recorded run a second time and compares the player's parts with the track and with the
// ghost's pieces on each frame. Mismatches are counted and judged at the end, so one drift gives
// one message and not thousands.
TEST_P(GhostOfEachBike, FollowsTheStoredRunFrameForFrame) {
    const int bike = GetParam();
    // Empty bytes would put no file on the shelf, and the ride would then have nothing to compare.
    ASSERT_FALSE(ghost_of_a_first_finish(bike).empty());
    GhostRun again(on_bike(bike), ghost_of_a_first_finish(bike), bike);
    int compared = 0;
    int differing = 0;
    int misplaced = 0;
    int frames_before_the_clock = 0;
    // The assertions in here leave only the callback when they fail; the ride itself goes on.
    ride_to_the_finish(again.game, [&] {
        GhostRider& ghost = again.rider();
        ASSERT_TRUE(ghost.has_ghost());
        if (!ghost.shown()) return;
        // Step 0 is where the ghost waits through the countdown, so these frames are counted apart
        // and not compared.
        if (ghost.shown_step() == 0) {
            ++frames_before_the_clock;
            return;
        }
        const std::vector<engine::Object*> player = parts_of(*again.game.level().CurrentBall);
        // Both checks come before the indexing below: the two lists must be equally long and the
        // step must lie within the track.
        ASSERT_EQ(player.size(), ghost.parts().size());
        ASSERT_LT(ghost.shown_step(), ghost.track().steps());
        const std::span<const PartPose> poses = ghost.track().step(ghost.shown_step());
        ++compared;
        for (std::size_t i = 0; i < player.size(); ++i) {
            const engine::Transform& mine = player[i]->transform();
            const engine::Transform& its = ghost.parts()[i]->transform();
            // The step shown is the one the player is at, to the bit...
            if (poses[i].position != mine.position() || poses[i].rotation != mine.rotation()) ++differing;
            // ...and the ghost's pieces stand there, beside the bike (the transforms keep rotations
            // normalised, which may move the last bit).
            const engine::Vec3 beside = mine.position() + engine::Vec3(0, 0, ghost.DepthOffset);
            // The absolute value is needed because a quaternion and its negative are the same
            // rotation; a product near 1 in size means that the two agree.
            if (glm::length(its.position() - beside) > 1e-5f || std::abs(glm::dot(its.rotation(), mine.rotation())) < 1.0f - 1e-5f) {
                ++misplaced;
            }
        }
    });
    EXPECT_GT(frames_before_the_clock, 400) << "through the countdown the ghost waits where the clock starts it";
    const int steps = again.rider().track().steps();
    // 60 frames to 50 steps is 1.2 frames a step, so a track of 1000 steps should be compared on
    // about 1200 frames.
    EXPECT_NEAR(compared, steps * 1.2, 3.0) << "every frame of the ride, 60 frames to 50 steps a second";
    EXPECT_EQ(differing, 0) << "the same ride again: the ghost is where the bike is, part for part, every frame";
    EXPECT_EQ(misplaced, 0) << "the ghost is drawn where its step says, beside the bike";
    EXPECT_EQ(again.rider().track().bike, bike);
    EXPECT_FALSE(again.rider().shown()) << "past its finish the ghost is gone";
}

// Each bike has its own recording and file name, so every value rides its own first finish before
// the comparison.
INSTANTIATE_TEST_SUITE_P(Bikes, GhostOfEachBike, ::testing::Values(0, 1, 2));

TEST(GhostRide, RidesOnThroughThePlayersCrashAndStartsOverWithARestart) {
    GhostRun run({}, ghost_of_a_first_finish());
    harness::play_through_countdown(run.game);
    ASSERT_TRUE(run.game.ride_to(14.0f));
    const int before = run.rider().shown_step();
    run.game.crash_rider();
    ASSERT_TRUE(run.game.step_until([&] { return run.game.level().Respawn; }, 5.0));
    run.game.step_seconds(1.0);
    // The last second gives only some 50 steps, so passing 100 means that the ghost also moved on
    // while the bike was down.
    EXPECT_GT(run.rider().shown_step(), before + 100) << "the ghost keeps to the level clock, not to the player's tries";

    // This reference turns empty when its object is destroyed, which is how the wait below knows
    // that the old scene is gone.
    const engine::ObjectRef old_ghost = run.game.get("Ghost");
    harness::tap(run.game, "PauseButton");
    harness::tap(run.game, "PauseRestartButton");
    // The order matters: the old ghost must be gone and a new object found before `rider()` looks
    // for its component.
    ASSERT_TRUE(run.game.step_until([&] { return !old_ghost && run.game.find("Ghost") && run.rider().has_ghost(); }, 8.0))
        << "the level scene loads again, with its ghost";
    EXPECT_EQ(run.rider().shown_step(), 0) << "the level starts again, and so does its ghost";
    EXPECT_TRUE(run.rider().shown());
}

/// Every object under `root`, itself included.
void for_each_in_tree(engine::Object& root, const std::function<void(engine::Object&)>& visit) {
    // Parent first, then each child with everything below it.
    visit(root);
    for (engine::Object* child : root.children()) for_each_in_tree(*child, visit);
}

/// What a ride did besides drawing: the bodies' state, the store's writes, the events, the sounds.
struct RideTrace {
    std::uint64_t bodies = 0;
    // Only what GhostRun observed, so the writes of the set-up are not in the trace.
    std::vector<std::pair<std::string, int>> writes;
    std::vector<std::pair<std::string, platform::EventFields>> events;
    std::vector<std::string> sounds;
};

// The ride is the same with or without a ghost file, so any difference between two traces comes
// from the ghost.
RideTrace ride_and_trace(const std::string& ghost_file) {
    GhostRun run({}, ghost_file);
    ride_to_the_finish(run.game);
    // Makes sure that the two sides really differ; if the file were refused, the comparison would
    // set two rides without a ghost against each other.
    EXPECT_EQ(run.rider().has_ghost(), !ghost_file.empty());
    RideTrace trace;
    trace.bodies = content::state_hash_of(run.game.world());
    trace.writes = run.writes;
    for (const platform::AnalyticsEvent& event : run.game.events()) trace.events.emplace_back(event.name, event.fields);
    for (const engine::AudioEvent& event : run.game.engine().require<engine::AudioSystem>().journal()->events()) {
        // Kind and object name are joined into one text, kept in the order of the journal, so a
        // sound out of turn counts as a difference.
        trace.sounds.push_back(std::string(engine::to_string(event.kind)).append(" ").append(event.object_name));
    }
    return trace;
}

// Goes through the ghost's whole tree and admits only two kinds of component, so anything added
// later, such as a body or a sound, fails here.
TEST(GhostRide, CarriesItsLookAndNothingElse) {
    GhostRun run({}, ghost_of_a_first_finish());
    run.game.step_frames(1);
    std::size_t drawn = 0;
    for_each_in_tree(run.game.get("Ghost"), [&drawn](engine::Object& object) {
        for (const auto& component : object.components()) {
            const bool allowed = dynamic_cast<engine::MeshRenderer*>(component.get()) != nullptr ||
                                 dynamic_cast<GhostRider*>(component.get()) != nullptr;
            EXPECT_TRUE(allowed) << object.name() << " carries more than its look: no body, collider or sound";
        }
        // The count keeps the test from passing on a tree with nothing in it.
        if (object.get_component<engine::MeshRenderer>()) ++drawn;
    });
    EXPECT_GT(drawn, 5u) << "the bike and the rider are drawn";
}

TEST(GhostRide, StaysOutOfThePhysicsTheStoreTheEventsAndTheSound) {
    const RideTrace with_ghost = ride_and_trace(ghost_of_a_first_finish());
    const RideTrace without = ride_and_trace("");
    EXPECT_EQ(with_ghost.bodies, without.bodies) << "no body of the ride moves otherwise for the ghost";
    EXPECT_EQ(with_ghost.writes, without.writes) << "the ghost writes nothing to the store";
    EXPECT_EQ(with_ghost.events, without.events) << "and sends no event";
    EXPECT_EQ(with_ghost.sounds, without.sounds) << "and makes no sound";
    // Two empty lists would be equal as well; this shows that there was something to compare.
    EXPECT_FALSE(with_ghost.events.empty()) << "the ride itself reports";
}

struct Switch {
    const char* name;
    // The stored value is inverted: 0 is on and 1 is off, and a key that was never written counts
    // as on.
    int stored;  // -1: never written
    bool shown;
};

// GoogleTest finds this function by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const Switch& c, std::ostream* out) { *out << c.name; }

class GhostSwitch : public ::testing::TestWithParam<Switch> {};

TEST_P(GhostSwitch, ShowsTheGhostOnlyWhileOn) {
    const Switch& c = GetParam();
    LevelGameOptions options;
    // Copies the number, so the callback does not depend on the parameter.
    options.store = [stored = c.stored](platform::PreferencesStore& store) {
        LevelGameOptions::returning_player(store);
        if (stored >= 0) store.set_int(keys::Ghosts, stored);
    };
    GhostRun run(options, ghost_of_a_first_finish());
    harness::play_through_countdown(run.game);
    EXPECT_EQ(run.rider().has_ghost(), c.shown);
    EXPECT_EQ(run.rider().shown(), c.shown);
    // The look is not merely hidden when the switch is off: no such object exists in the scene.
    EXPECT_EQ(run.game.find("Ghost Look") != nullptr, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Values, GhostSwitch,
                         ::testing::Values(Switch{"NeverSet", -1, true}, Switch{"On", 0, true}, Switch{"Off", 1, false}),
                         harness::NamedCase());

// The switch governs showing and not recording, so a new best ridden with ghosts off is there when
// they are turned on again.
TEST(GhostSwitch, OffStillKeepsANewBestForLater) {
    LevelGameOptions off;
    off.store = [](platform::PreferencesStore& store) {
        LevelGameOptions::returning_player(store);
        store.set_int(keys::Ghosts, 1);
    };
    GhostRun run(off);
    ride_to_the_finish(run.game);
    EXPECT_TRUE(run.shelf.read(file_name(0, 0)).has_value());
}

struct BadFile {
    const char* name;
    // A function rather than a string, because most of these bytes come from a ridden level: they
    // are made when the test runs and not when the table is built. A lambda without captures fits
    // here too.
    std::string (*bytes)();
    // Only the start of the reason; the log line may go on after it.
    const char* reason;
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class BadGhostFile : public ::testing::TestWithParam<BadFile> {};

// A refused file must cost no more than the ghost: no rider's track, no look, one error in the
// log, and a level that still plays.
TEST_P(BadGhostFile, GivesNoGhostALogLineAndARideAsEver) {
    const BadFile& c = GetParam();
    GhostRun run({}, c.bytes());
    harness::play_through_countdown(run.game);
    EXPECT_FALSE(run.rider().has_ghost());
    EXPECT_EQ(run.game.find("Ghost Look"), nullptr);
    const std::string refused = std::string("No ghost: level-00-bike-0.ghost is refused: ").append(c.reason);
    const auto& lines = run.game.log().lines();
    // Exactly one line is wanted, so a refusal that is repeated each frame fails as much as a
    // silent one.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&refused](const engine::LogLine& line) {
                                return line.level == engine::LogLevel::error && line.text.starts_with(refused);
                            }),
              1)
        << "one error line says why: " << refused;
    ASSERT_TRUE(run.game.ride_to(14.0f)) << "the level plays on";
}

std::string one_byte_changed() {
    std::string bytes = ghost_of_a_first_finish();
    // Flips the lowest bit of a byte a third of the way in: the length stays the same and the
    // content is sure to differ. The string is a copy, so the recording shared by the other tests
    // is untouched.
    bytes[bytes.size() / 3] ^= 0x01;
    return bytes;
}

// Written anew through `write_ghost`, so the file is whole in itself and is refused for its bike,
// not for its checksum.
std::string of_another_bike() {
    GhostTrack track = *read_ghost(ghost_of_a_first_finish()).track;
    track.bike = 1;
    return write_ghost(track);
}

std::string of_a_bike_with_fewer_parts() {
    GhostTrack track = *read_ghost(ghost_of_a_first_finish()).track;
    GhostTrack fewer = track;
    // The poses lie in one flat list, so many to a step. Lowering the count and leaving out the
    // last pose of each step keep the two in line: 10 parts over 1000 steps go from 10000 poses to
    // 9000.
    fewer.parts = track.parts - 1;
    // The copy still holds the full list, which has to go before the shorter one is built.
    fewer.poses.clear();
    for (int step = 0; step < track.steps(); ++step) {
        const auto poses = track.step(step);
        fewer.poses.insert(fewer.poses.end(), poses.begin(), poses.end() - 1);
    }
    return write_ghost(fewer);
}

// The changed byte and the cut file share the checksum as their reason, while the last two rows
// are well-formed ghosts that do not suit this ride.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadGhostFile,
    ::testing::Values(BadFile{"OneByteChanged", one_byte_changed, "damaged: the checksum"},
                      BadFile{"CutShort", [] { return ghost_of_a_first_finish().substr(0, 100); }, "damaged: the checksum"},
                      BadFile{"NotAGhost", [] { return std::string("PNG\r\n"); }, "not a ghost file"},
                      BadFile{"OfAnotherBike", of_another_bike, "it is the ghost of another level or bike"},
                      BadFile{"OfABikeWithFewerParts", of_a_bike_with_fewer_parts, "it follows "}),
    harness::NamedCase());

}  // namespace
}  // namespace game::ghost
