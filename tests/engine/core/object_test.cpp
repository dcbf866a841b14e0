/*
 * Exercises the objects of a world through their whole life: creation, activity inherited from
 * parents, lookup by name and tag, messages, copies from a template and destruction. Destruction
 * has two stages that the tests rely on: a call queues the object, and the end of a stepped frame,
 * or a direct call to process the queue, frees it and its children. Handles are then expected to
 * test false, even when the slot is used again or the world is gone. The last test covers the
 * engine's seeded random numbers.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/template.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class Objects : public ::testing::Test {
protected:
    Engine engine;
    // Bound from the engine, so it must stay declared after it.
    World& world = engine.world();
};

TEST_F(Objects, DestroyDuringFrameStepIsQueuedToTheEndOfTheFrame) {
    // Its object is created before the victim, so its frame hook runs first and the victim's hook
    // is still due when the destruction is queued. It notes the handle's state right after the
    // call, because by the end of the frame that state has changed.
    struct Destroyer : Behaviour {
        ObjectRef victim;
        bool victim_alive_after_destroy = false;
        void on_frame_step() override {
            if (!victim) return;
            world().destroy(*victim);
            victim_alive_after_destroy = static_cast<bool>(victim);
        }
    };
    struct Counter : Behaviour {
        int* frames = nullptr;  // outside the behaviour, which is gone when the test reads it
        void on_frame_step() override { ++*frames; }
    };
    Object& first = world.create("destroyer");
    Object& victim = world.create("victim");
    Object& child = world.create("child", &victim);
    Destroyer& destroyer = first.add_component<Destroyer>();
    int victim_frames = 0;
    victim.add_component<Counter>().frames = &victim_frames;
    destroyer.victim = victim;
    ObjectRef child_ref = child;

    engine.step_frame();
    EXPECT_TRUE(destroyer.victim_alive_after_destroy) << "destroy must wait for the end of the frame";
    EXPECT_EQ(victim_frames, 1) << "a queued object still finishes the frame it was destroyed in";
    EXPECT_FALSE(destroyer.victim) << "after the frame the handle must test false";
    EXPECT_FALSE(child_ref) << "children go with their parent";
    // Three objects were created; the victim and its child are gone and the destroyer is left.
    EXPECT_EQ(world.object_count(), 1u);
}

TEST_F(Objects, HandleToAReusedSlotTestsFalse) {
    Object& first = world.create("first");
    ObjectRef old = first;
    world.destroy(first);
    // The frame frees the slot. Without it the first object would still occupy the slot and the
    // second could not reuse it.
    engine.step_frame();
    Object& second = world.create("second");
    EXPECT_FALSE(old) << "a new object in the same slot must not revive an old handle";
    EXPECT_EQ(ObjectRef(second).get(), &second);
}

TEST_F(Objects, HandleOutlivingItsWorldTestsFalse) {
    ObjectRef kept;
    Ref<Behaviour> kept_behaviour;
    {
        Engine other;
        Object& object = other.world().create("gone");
        kept = object;
        kept_behaviour = &object.add_component<Behaviour>();
        // Both handles must be true here, or the checks after the block would also pass for
        // handles that were never set.
        ASSERT_TRUE(kept);
        ASSERT_TRUE(kept_behaviour);
    }
    EXPECT_FALSE(kept);
    EXPECT_FALSE(kept_behaviour);
}

TEST_F(Objects, RemovedComponentHandleTestsFalseAtOnce) {
    Object& object = world.create("rider");
    Behaviour& joint = object.add_component<Behaviour>();
    Ref<Behaviour> ref = joint;
    // Removal has two stages: the handle and the lookup by type stop finding the component at
    // once, while the component list is checked only after a frame.
    object.remove_component(joint);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.get_component<Behaviour>(), nullptr);
    engine.step_frame();
    EXPECT_TRUE(object.components().empty()) << "the removed component's memory goes at the end of the frame";
}

TEST_F(Objects, ActiveInHierarchyFollowsParents) {
    Object& root = world.create("root");
    Object& middle = world.create("middle", &root);
    Object& leaf = world.create("leaf", &middle);
    // The leaf's own flag stays true throughout; its state in the hierarchy also needs each
    // ancestor to be active. So switching the middle back on is not enough while the root is off.
    middle.set_active(false);
    EXPECT_TRUE(root.active_in_hierarchy());
    EXPECT_FALSE(leaf.active_in_hierarchy());
    EXPECT_TRUE(leaf.active_self());
    root.set_active(false);
    middle.set_active(true);
    EXPECT_FALSE(leaf.active_in_hierarchy()) << "an inactive root keeps the whole tree inactive";
    root.set_active(true);
    EXPECT_TRUE(leaf.active_in_hierarchy());

    leaf.set_parent(nullptr);
    root.set_active(false);
    EXPECT_TRUE(leaf.active_in_hierarchy()) << "a re-parented object no longer follows its old parent";
}

TEST_F(Objects, FindByTagSeesActiveObjectsOnly) {
    Object& hidden = world.create("hidden");
    hidden.set_tag("Checkpoint");
    hidden.set_active(false);
    EXPECT_EQ(world.find_with_tag("Checkpoint"), nullptr);
    Object& shown = world.create("shown");
    shown.set_tag("Checkpoint");
    EXPECT_EQ(world.find_with_tag("Checkpoint"), &shown);
    std::vector<Object*> all;
    hidden.set_active(true);
    // Both objects carry the tag, and the one found before was the only active one. With the first
    // active again, the search returns two.
    world.find_all_with_tag("Checkpoint", all);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(Objects, FindByNameAnswersAnewAfterEveryChangeItReads) {
    // Answers are kept between frames: each change below must show at the very next ask.
    Object& root = world.create("root");
    Object& early = world.create("gate", &root);
    Object& late = world.create("gate");
    EXPECT_EQ(world.find("gate"), &early);
    root.set_active(false);
    // Of several active objects with the name, the one in the earliest slot wins, so the first
    // gate hides this one until its parent is switched off.
    EXPECT_EQ(world.find("gate"), &late) << "a parent made inactive hides its child";
    root.set_active(true);
    EXPECT_EQ(world.find("gate"), &early);
    early.set_name("old gate");
    EXPECT_EQ(world.find("gate"), &late) << "renamed";
    EXPECT_EQ(world.find("old gate"), &early);
    // Lookup by name drops the object as soon as it is queued, although a handle to it stays true
    // until the queue is processed.
    world.destroy(late);
    EXPECT_EQ(world.find("gate"), nullptr) << "queued for destruction";
    world.process_destroys();
    Object& made = world.create("gate");
    EXPECT_EQ(world.find("gate"), &made) << "made in the freed slot";
    // Takes the renamed child along, which frees two slots that lie before the one now holding the
    // newest gate.
    world.destroy(root);
    world.process_destroys();
    EXPECT_EQ(world.find("old gate"), nullptr) << "freed with its parent";
    // This object is newer than the other gate but sits in an earlier slot, so it is the one
    // found: the search goes by slot and not by age.
    Object& first_slot = world.create("gate");
    EXPECT_EQ(world.find("gate"), &first_slot) << "a slot freed before the other one's is searched first";
}

TEST_F(Objects, FindByTagFollowsRetagsDestroysAndReusedSlots) {
    Object& first = world.create("first");
    Object& second = world.create("second");
    Object& third = world.create("third");
    // Tagged in reverse on purpose, so that an index kept in tagging order would give the wrong
    // result.
    third.set_tag("Finish");
    first.set_tag("Finish");
    std::vector<Object*> all;
    world.find_all_with_tag("Finish", all);
    EXPECT_THAT(all, ElementsAre(&first, &third)) << "in creation order, not the order they were tagged";

    first.set_tag("Ground");
    EXPECT_EQ(world.find_with_tag("Finish"), &third);
    EXPECT_EQ(world.find_with_tag("Ground"), &first);
    // The second object still has the default tag as well; the first is returned because it comes
    // earlier.
    first.set_tag(std::string(Object::default_tag));
    EXPECT_EQ(world.find_with_tag("Ground"), nullptr);
    EXPECT_EQ(world.find_with_tag(Object::default_tag), &first) << "untagged objects are found too";

    world.destroy(third);
    world.process_destroys();
    EXPECT_EQ(world.find_with_tag("Finish"), nullptr);
    Object& reused = world.create("in the freed slot");
    EXPECT_EQ(world.find_with_tag("Finish"), nullptr) << "a new object in a freed slot starts untagged";
    reused.set_tag("Finish");
    second.set_tag("Finish");
    // The vector still holds a pointer to the destroyed third object, so it is emptied before the
    // next search.
    all.clear();
    world.find_all_with_tag("Finish", all);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(Objects, MessagesReachHandlersAndLogWhenNoneHandles) {
    struct Mine : Behaviour {
        int rearm_delay = -1;
        // The return value tells the sender whether the message was handled. If no behaviour
        // returns true, a line about the missing receiver is logged.
        bool on_message(std::string_view name, int argument) override {
            if (name != "ab") return false;
            rearm_delay = argument;
            return true;
        }
    };
    // Has to be listening before the first message, since the test checks both that nothing is
    // logged and that something is.
    LogRecorder log(engine.log());
    Object& mine = world.create("mine");
    Mine& handler = mine.add_component<Mine>();
    mine.send_message("ab", 3);
    EXPECT_EQ(handler.rearm_delay, 3);
    EXPECT_TRUE(log.lines().empty());

    Object& plain = world.create("plain mine");
    plain.add_component<Behaviour>();
    plain.send_message("ab", 3);
    EXPECT_TRUE(log.contains("SendMessage ab has no receiver!"));
}

TEST_F(Objects, TemplateCopiesWakeOnceWiredAtTheirPlace) {
    struct Wheel : Behaviour {
        ObjectRef chassis;
        bool had_chassis_at_creation = false;
        void on_create() override { had_chassis_at_creation = static_cast<bool>(chassis); }
    };
    const Template bike("bike", [](Engine& e) -> Object& {
        Object& root = e.world().create("bike");
        Object& chassis = e.world().create("chassis", &root);
        chassis.transform().set_local_position(Vec3(0, 1, 0));
        Object& wheel = e.world().create("wheel", &root);
        // The field is set after the component has been added, so the create hook sees it only if
        // waking waits until the builder has returned.
        wheel.add_component<Wheel>().chassis = chassis;
        return root;
    });
    // A turn of 90 degrees about z takes the chassis offset (0, 1, 0) to (-1, 0, 0); added to the
    // root's place (10, 2, 0), that gives (9, 2, 0).
    Object& copy = bike.instantiate(engine, Vec3(10, 2, 0), quat_from_euler(Vec3(0, 0, 90)));
    Wheel* wheel = copy.find_child("wheel")->get_component<Wheel>();
    EXPECT_TRUE(wheel->had_chassis_at_creation) << "creation hooks must run after the builder wired the fields";
    const Vec3 chassis = copy.find_child("chassis")->transform().position();
    EXPECT_NEAR(chassis.x, 9.0f, 1e-5f) << "a child's local offset turns with its root";
    EXPECT_NEAR(chassis.y, 2.0f, 1e-5f);
}

TEST_F(Objects, RandomRangeIsSeededAndCoversItsRangeOnly) {
    Engine a(EngineSettings{42});
    Engine b(EngineSettings{42});
    // Indexed by the number drawn. Only 1 and 2 can come up, so entry 0 stays unused, and the
    // assertions on the range stop the test before a wrong number could index past the end.
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 1000; ++i) {
        const int value = a.random().range(1, 3);
        ASSERT_EQ(value, b.random().range(1, 3)) << "the same seed must give the same numbers";
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 2) << "the upper bound of a whole-number range is exclusive";
        ++seen[static_cast<std::size_t>(value)];
    }
    // About 500 of each are expected from 1000 draws; the fixed seed makes the counts the same on
    // each run.
    EXPECT_GT(seen[1], 400);
    EXPECT_GT(seen[2], 400);
    EXPECT_EQ(a.random().range(5, 5), 5) << "an empty range gives its minimum";
}

}  // namespace
}  // namespace engine
