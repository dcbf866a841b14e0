// Lethal contacts, mines and trap sounds, on a bare level controller.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "game/world/arrow_up.h"
#include "game/world/collide_with.h"
#include "game/world/destroy_mines.h"
#include "tests/game/world/world_rig.h"

namespace game {
namespace {

using engine::AudioEventKind;
using engine::Vec3;

// Drops a ball carrying CollideWith onto boxes with different tags and watches the level's flag,
// the log and the recorded sounds. The mine tests follow the same fall further: the part spends
// the mine and sets off the explosion, and DestroyMines on the mine brings it back later. The trap
// tests need no contact; they step an ArrowUp beside an audio source and count its plays under
// various level states. Each test has its own rig, so flags and sound counts start afresh.
struct ContactCase {
    const char* name;
    const char* tag;
    bool trigger;
    bool lethal;
};

class LethalContact : public ::testing::TestWithParam<ContactCase> {
protected:
    testing::WorldRig rig;
};

// The same level flag serves spikes and dead colliders as well as mines, so isCollideMines is what
// tells a lethal contact here.
TEST_P(LethalContact, CrashesTheBikeThroughTheMineFlagByTagAndKind) {
    const ContactCase& c = GetParam();
    rig.box("Trap", c.tag, c.trigger, Vec3(0.0f));
    rig.ball("Wheel", Vec3(0.0f, 1.5f, 0.0f)).add_component<CollideWith>();
    rig.app.step_seconds(1.0);
    EXPECT_EQ(rig.level.isCollideMines, c.lethal);
    EXPECT_EQ(rig.app.log().contains("Spike Death"), c.lethal);
    // Exactly one play is expected although a full second is stepped, so a hit must not repeat its
    // sound.
    EXPECT_EQ(rig.sounds().count(AudioEventKind::play, "GamePlay"), c.lethal ? 1u : 0u)
        << "a lethal hit plays the level's trap-hit sound";
}

// DeadCollider kills both as a solid and as a trigger, while Spike kills only as a solid; the two
// harmless tags cover one kind each.
INSTANTIATE_TEST_SUITE_P(Tags, LethalContact,
                         ::testing::Values(ContactCase{"solid_spike", "Spike", false, true},
                                           ContactCase{"solid_dead_collider", "DeadCollider", false, true},
                                           ContactCase{"dead_collider_trigger", "DeadCollider", true, true},
                                           ContactCase{"spike_trigger", "Spike", true, false},
                                           ContactCase{"solid_ground", "Ground", false, false},
                                           ContactCase{"untagged_trigger", "Untagged", true, false}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(LethalContactWithTheSoundOff, StillKillsButPlaysNothing) {
    testing::WorldRig rig;
    // The stored value 1 means that the sound is off. It is set before the first step, so it
    // already holds when the ball lands.
    rig.app.prefs().set_int(keys::Sound, 1);
    rig.box("Spikes", "Spike", false, Vec3(0.0f));
    rig.ball("Wheel", Vec3(0.0f, 1.5f, 0.0f)).add_component<CollideWith>();
    rig.app.step_seconds(1.0);
    EXPECT_TRUE(rig.level.isCollideMines);
    // Counts plays from every source, not just from GamePlay as the cases above do.
    EXPECT_EQ(rig.sounds().count(AudioEventKind::play), 0u);
}

class Mines : public ::testing::Test {
protected:
    testing::WorldRig rig;

    // Builds a trigger box with a renderer, since a mine shows its state through both. With rearms
    // false it gets no DestroyMines and nothing brings it back.
    engine::Object& mine(const std::string& name, float x, bool rearms = true) {
        engine::Object& armed = rig.box(name, "DestroyAbleMines", true, Vec3(x, 0.0f, 0.0f));
        armed.add_component<engine::MeshRenderer>(engine::sphere_mesh(0.4f), engine::make_material(engine::Vec4(1.0f)));
        if (rearms) armed.add_component<DestroyMines>();
        return armed;
    }
    /// A bike part that falls into the mine below it.
    CollideWith& part_over(float x) {
        CollideWith& part = rig.ball("Chassis", Vec3(x, 1.5f, 0.0f)).add_component<CollideWith>();
        // The template's product is named "Explosion", the name by which a test finds the copy.
        part.ExplosiveTemplate = engine::Template("Explosion", [](engine::Engine& engine) -> engine::Object& {
            return engine.world().create("Explosion");
        });
        return part;
    }
    // Armed means visible and reacting at once, so switching off either one counts as spent. Both
    // components are dereferenced unchecked, so pass only objects made by mine().
    static bool armed(const engine::Object& mine) {
        return mine.get_component<engine::MeshRenderer>()->enabled() && mine.get_component<engine::BoxCollider>()->enabled();
    }
};

TEST_F(Mines, AMineGoesOffThrowsThePartAndComesBackThreeSecondsLater) {
    engine::Object& armed_mine = mine("Mine", 0.0f);
    engine::Object& blast = rig.app.world().create("Explosion template");
    // Starts inactive so that the later check proves the hit switched it on. Its name differs from
    // that of the copy, which is looked up separately.
    blast.set_active(false);
    CollideWith& part = part_over(0.0f);
    part.ExplosiveTemplateObject = blast;

    // Stepping ends on the frame that raises the flag, so the checks below see the moment right
    // after the hit. After 2 s without one, the assertion fails.
    ASSERT_TRUE(rig.app.step_until([&] { return rig.level.isCollideMines; }, 2.0)) << "the part falls into the mine";
    EXPECT_FALSE(armed(armed_mine)) << "a spent mine vanishes and stops reacting";
    EXPECT_TRUE(blast.active_self()) << "the explosion's template object is switched on";
    engine::Object* copy = rig.app.find("Explosion");
    ASSERT_NE(copy, nullptr) << "a copy of the explosion is made";
    EXPECT_GT(part.object().transform().position().y, 1.0f) << "the part is thrown up by a metre";
    EXPECT_NEAR(copy->transform().position().x, 0.0f, 0.3f) << "the explosion is where the part met the mine";

    // 2.9 s and then 0.2 s more bracket the 3 s delay: still spent at 2.9, back by 3.1.
    rig.app.step_seconds(2.9);
    EXPECT_FALSE(armed(armed_mine));
    rig.app.step_seconds(0.2);
    EXPECT_TRUE(armed(armed_mine)) << "the mine is back after 3 s";
}

TEST_F(Mines, TwoMinesReArmEachOnItsOwnTimer) {
    engine::Object& first = mine("Mine 1", 0.0f);
    // Ten units apart, each part falls on its own mine and leaves the other alone.
    engine::Object& second = mine("Mine 2", 10.0f);
    part_over(0.0f);
    ASSERT_TRUE(rig.app.step_until([&] { return !armed(first); }, 2.0));
    // The second mine is spent at least 1.5 s after the first, so the two must come back at
    // clearly different times. One shared timer could not satisfy both checks below.
    rig.app.step_seconds(1.5);
    part_over(10.0f);
    ASSERT_TRUE(rig.app.step_until([&] { return !armed(second); }, 2.0));
    const double second_spent_at = rig.app.engine().clock().time();
    rig.app.step_until([&] { return armed(first); }, 3.0);
    EXPECT_FALSE(armed(second)) << "the first mine comes back while the second is still spent";
    rig.app.step_until([&] { return armed(second); }, 3.5);
    // Measured from the second mine's own hit; the 0.05 s allows for whole frames.
    EXPECT_NEAR(rig.app.engine().clock().time() - second_spent_at, 3.0, 0.05);
}

// The hit itself spends the mine, with or without DestroyMines, which is needed only for the
// return. Five seconds leave ample room for a 3 s re-arming that must not happen.
TEST_F(Mines, AMineWithoutItsReArmingStaysSpentAndTheMessageFindsNoReceiver) {
    engine::Object& plain = mine("Mine", 0.0f, false);
    part_over(0.0f);
    rig.app.step_seconds(5.0);
    EXPECT_FALSE(armed(plain));
    EXPECT_TRUE(rig.app.log().contains("SendMessage ab has no receiver!")) << "the engine says that no behaviour took the message";
}

// set_up makes one change to an otherwise running level, so a count of 0 can be put down to that
// change.
struct TrapSoundCase {
    const char* name;
    void (*set_up)(testing::WorldRig&);
    std::size_t plays_in_six_seconds;
};

class TrapSound : public ::testing::TestWithParam<TrapSoundCase> {};

TEST_P(TrapSound, PlaysEveryTwoAndAHalfSecondsOnlyWhileTheLevelRuns) {
    testing::WorldRig rig;
    engine::Object& trap = rig.app.world().create("Axe");
    trap.add_component<engine::AudioSource>(engine::AudioSourceSettings{.clip = "trap_whoosh"});
    trap.add_component<ArrowUp>();
    // Runs after the trap is built but before the first step, so the state holds from the start.
    GetParam().set_up(rig);
    rig.app.step_seconds(6.0);
    // The plays come at 2.5 s and 5 s. A play at once on starting would make three.
    EXPECT_EQ(rig.sounds().count(AudioEventKind::play, "Axe"), GetParam().plays_in_six_seconds);
}

// The paused flag and the stopped clock are separate cases because either one alone has to silence
// the trap.
INSTANTIATE_TEST_SUITE_P(
    States, TrapSound,
    ::testing::Values(TrapSoundCase{"running", [](testing::WorldRig&) {}, 2},
                      TrapSoundCase{"paused_flag", [](testing::WorldRig& rig) { rig.level.GamePaused = true; }, 0},
                      TrapSoundCase{"paused_clock",
                                    [](testing::WorldRig& rig) { rig.app.engine().clock().set_time_scale(0.0); }, 0},
                      TrapSoundCase{"complete", [](testing::WorldRig& rig) { rig.level.isComplete = true; }, 0},
                      TrapSoundCase{"game_over", [](testing::WorldRig& rig) { rig.level.isGameOver = true; }, 0},
                      TrapSoundCase{"sound_off", [](testing::WorldRig& rig) { rig.app.prefs().set_int(keys::Sound, 1); }, 0}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(TrapSoundAfterTheEnd, StopsWhenTheLevelEndsAndStaysQuiet) {
    testing::WorldRig rig;
    engine::Object& trap = rig.app.world().create("Arrow");
    trap.add_component<engine::AudioSource>(engine::AudioSourceSettings{.clip = "trap_whoosh"});
    trap.add_component<ArrowUp>();
    // Just past the second play at 5 s, so the level ends between two plays.
    rig.app.step_seconds(5.1);
    ASSERT_EQ(rig.sounds().count(AudioEventKind::play, "Arrow"), 2u);
    rig.level.isComplete = true;
    // Left running, the trap would have played four more times by now, at 7.5, 10, 12.5 and 15 s.
    rig.app.step_seconds(10.0);
    EXPECT_EQ(rig.sounds().count(AudioEventKind::play, "Arrow"), 2u);
}

}  // namespace
}  // namespace game
