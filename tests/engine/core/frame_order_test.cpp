/*
 * Steps an engine by hand and compares the exact sequence of hooks its behaviours receive with the
 * sequence expected. Behaviours added through the fixture write into one shared vector, and the
 * frame count in their lines tells when a hook ran: work done before the first step is marked 0,
 * and work done between two steps carries the number of the earlier one. Most tests clear the
 * journal once the set-up lines have served their purpose.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "journal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::JournalBehaviour;

// Four of these add up to less than one physics step, so journals hold no physics hooks.
constexpr double short_frame = 0.004;

class FrameOrder : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;

    // With an active object and no open build scope, the create and enable hooks have already run
    // when this returns, so their lines are in the journal at once.
    JournalBehaviour& add(Object& object, const std::string& name) {
        return object.add_component<JournalBehaviour>(journal, name);
    }
};

TEST_F(FrameOrder, CreationThenStartThenPhysicsStepsThenFrameStep) {
    {
        World::BuildScope scope(engine.world());
        Object& object = engine.world().create("bike");
        add(object, "a");
        EXPECT_TRUE(journal.empty()) << "creation hooks must wait until the build scope closes";
    }
    ASSERT_THAT(journal, ElementsAre("a.create@0", "a.enable@0"));
    journal.clear();

    // 0.05 s holds two whole physics steps of 0.02 s.
    engine.step_frame(0.05);
    // Start comes once and ahead of the first physics step. Both physics lines carry frame 1,
    // because the count rises per frame and not per step.
    EXPECT_THAT(journal, ElementsAre("a.start@1", "a.physics@1", "a.physics@1", "a.frame@1"));
}

TEST_F(FrameOrder, PhysicsStepCountFollowsTheAccumulator) {
    Object& object = engine.world().create("o");
    add(object, "a");
    int physics_steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Emptied each frame so that a physics line is counted once. A frame of 1/60 s is shorter
        // than a step of 0.02 s, so some frames run no step and the remainder has to carry over to
        // reach 50.
        journal.clear();
        engine.step_frame(1.0 / 60.0);
        for (const std::string& line : journal) physics_steps += line.find(".physics@") != std::string::npos;
    }
    EXPECT_EQ(physics_steps, 50) << "one second of frames must run exactly 50 steps of 0.02 s";

    engine.clock().set_time_scale(0.0);
    journal.clear();
    for (int frame = 0; frame < 10; ++frame) engine.step_frame(1.0 / 60.0);
    // An empty journal would pass as well, so this says nothing about whether frame hooks go on at
    // time scale 0.
    EXPECT_THAT(journal, ::testing::Each(::testing::Not(::testing::HasSubstr("physics"))))
        << "no physics step runs at time scale 0";
}

TEST_F(FrameOrder, BehavioursRunInCreationOrderAndSkipDisabledOrInactive) {
    Object& first = engine.world().create("first");
    Object& second = engine.world().create("second");
    Object& third = engine.world().create("third");
    add(first, "a");
    JournalBehaviour& b = add(second, "b");
    add(third, "c");
    engine.step_frame(short_frame);
    journal.clear();

    // Disabling the behaviour and deactivating its object both call the disable hook at once,
    // between frames, hence the mark 1. Frame 2 then reaches only the first behaviour.
    b.set_enabled(false);
    third.set_active(false);
    engine.step_frame(short_frame);
    EXPECT_THAT(journal, ElementsAre("b.disable@1", "c.disable@1", "a.frame@2"));
}

TEST_F(FrameOrder, BehavioursLeavingAHookAloneDropOutOfItAndTheRestKeepTheirOrder) {
    // The world stops calling a hook on a behaviour whose class leaves it as it is; the others must
    // keep every call, in creation order, across destructions and additions.
    struct Quiet : Behaviour {};
    // Its line has no frame number. The render hook follows the frame hooks of all behaviours, so
    // "r.render" comes after "c.frame" although c is created later.
    struct AfterRender : Behaviour {
        std::vector<std::string>* journal = nullptr;
        void on_after_render() override { journal->push_back("r.render"); }
    };
    add(engine.world().create("first"), "a");
    engine.world().create("quiet").add_component<Quiet>();
    Object& doomed = engine.world().create("doomed");
    add(doomed, "d");
    JournalBehaviour& b = add(engine.world().create("second"), "b");
    engine.world().create("render").add_component<AfterRender>().journal = &journal;
    engine.step_frame(short_frame);
    journal.clear();

    // This only queues the object: d still gets its frame hook in frame 2, and is disabled and
    // destroyed after that frame's render hook.
    engine.world().destroy(doomed);
    engine.step_frame(short_frame);
    // Switching b off and on writes both lines at once but brings no second start, and b keeps its
    // place ahead of c in frames 3 and 4.
    b.set_enabled(false);
    b.set_enabled(true);
    add(engine.world().create("late"), "c");
    engine.step_frame(short_frame);
    engine.step_frame(short_frame);
    EXPECT_THAT(journal, ElementsAre("a.frame@2", "d.frame@2", "b.frame@2", "r.render", "d.disable@2", "d.destroy@2",
                                     "b.disable@2", "b.enable@2", "c.create@2", "c.enable@2", "c.start@3", "a.frame@3",
                                     "b.frame@3", "c.frame@3", "r.render", "a.frame@4", "b.frame@4", "c.frame@4",
                                     "r.render"));
}

TEST_F(FrameOrder, BehaviourEnabledOrWokenLaterStartsAtTheNextFrame) {
    JournalBehaviour& late = add(engine.world().create("late"), "l");
    // By now the behaviour is created and enabled but not started. Disabling it before frame 1
    // holds the start back until it is enabled again.
    late.set_enabled(false);
    Object& sleeper = engine.world().create("sleeper");
    // Done before the behaviour is added, so that not even its create hook runs yet.
    sleeper.set_active(false);
    add(sleeper, "s");
    engine.step_frame(short_frame);
    engine.step_frame(short_frame);
    EXPECT_THAT(journal, ElementsAre("l.create@0", "l.enable@0", "l.disable@0"))
        << "neither starts while disabled or asleep";

    journal.clear();
    // Only the enable hook runs here, since creation happened at frame 0; the start follows in
    // frame 3.
    late.set_enabled(true);
    {
        World::BuildScope scope(engine.world());
        sleeper.set_active(true);
        EXPECT_THAT(journal, ElementsAre("l.enable@2")) << "a behaviour woken in a build waits for the scope to close";
    }
    engine.step_frame(short_frame);
    EXPECT_THAT(journal, ElementsAre("l.enable@2", "s.create@2", "s.enable@2", "l.start@3", "s.start@3", "l.frame@3",
                                     "s.frame@3"));
}

TEST_F(FrameOrder, InactiveObjectWakesWhenFirstActivated) {
    Object& parent = engine.world().create("parent");
    parent.set_active(false);
    Object& child = engine.world().create("child", &parent);
    add(child, "a");
    engine.step_frame(short_frame);
    EXPECT_TRUE(journal.empty()) << "a behaviour under an inactive parent must not wake";

    // The child was never switched off itself. Its create and enable hooks run inside this call,
    // and only the start waits for the next frame.
    parent.set_active(true);
    EXPECT_THAT(journal, ElementsAre("a.create@1", "a.enable@1"));
    engine.step_frame(short_frame);
    EXPECT_THAT(journal, ElementsAre("a.create@1", "a.enable@1", "a.start@2", "a.frame@2"));
}

TEST_F(FrameOrder, BehaviourAddedDuringFrameStepStartsNextFrame) {
    struct Spawner : Behaviour {
        std::vector<std::string>* journal;
        bool spawned = false;
        void on_frame_step() override {
            // Without the flag each later frame would spawn another child and add lines to the
            // journal.
            if (spawned) return;
            spawned = true;
            Object& child = world().create("spawned");
            child.add_component<JournalBehaviour>(*journal, "s");
        }
    };
    Object& object = engine.world().create("spawner");
    // The pointer must be set before the first frame, when the frame hook reads it.
    object.add_component<Spawner>().journal = &journal;
    engine.step_frame(short_frame);
    EXPECT_THAT(journal, ElementsAre("s.create@1", "s.enable@1"));
    engine.step_frame(short_frame);
    EXPECT_THAT(journal, ElementsAre("s.create@1", "s.enable@1", "s.start@2", "s.frame@2"));
}

TEST_F(FrameOrder, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    // A duplicate of a single-instance object removes itself when it wakes.
    struct Duplicate : JournalBehaviour {
        using JournalBehaviour::JournalBehaviour;
        // The destruction is queued, so enable still follows create at frame 0. Frame 1 then ends
        // with disable and destroy and no start or frame line, whereas an object that had already
        // started finishes its frame.
        void on_create() override {
            JournalBehaviour::on_create();
            world().destroy(object());
        }
    };
    Object& object = engine.world().create("duplicate");
    object.add_component<Duplicate>(journal, "d");
    engine.step_frame(short_frame);
    EXPECT_THAT(journal, ElementsAre("d.create@0", "d.enable@0", "d.disable@1", "d.destroy@1"));
}

TEST_F(FrameOrder, AppPauseResumeAndQuitReachEveryLiveBehaviour) {
    Object& object = engine.world().create("o");
    add(object, "a");
    add(engine.world().create("p"), "b");
    journal.clear();
    // No frame is stepped in this test, so neither behaviour has started, yet both get the hooks,
    // in creation order and marked 0.
    engine.pause_app(true);
    engine.pause_app(false);
    engine.quit_app();
    engine.quit_app();
    EXPECT_THAT(journal, ElementsAre("a.pause@0", "b.pause@0", "a.resume@0", "b.resume@0", "a.quit@0", "b.quit@0"))
        << "quit hooks run once";
}

}  // namespace
}  // namespace engine
