/*
 * Runs scene loading through a real engine and checks when a requested load takes effect, which
 * objects live through it, how refused requests are reported and how scenes are listed. The
 * fixture registers two scenes whose builders attach behaviours that write into one shared
 * journal, so a test can compare the order of callbacks with an expected list. A test starts its
 * first scene directly, asks for another with load, and must step a frame before looking for the
 * result, since the request waits for the frame's end.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "journal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class Scenes_ : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it; the journal behaviours write
    // here while the engine runs.
    std::vector<std::string> journal;
    Engine engine;
    // Bound to the engine member, so it has to stay declared below it.
    World& world = engine.world();

    void SetUp() override {
        engine.scenes().add("Start", 0, [this](Engine& e) {
            Object& manager = e.world().create("manager");
            manager.set_persistent(true);
            manager.add_component<testing::JournalBehaviour>(journal, "manager");
        });
        // Index 3 leaves a gap after 0: build indices need not be consecutive, and the listing
        // test later fills in 2.
        engine.scenes().add("Level", 3, [this](Engine& e) {
            Object& level = e.world().create("level root");
            e.world().create("piece", &level).set_tag("Ground");
            level.add_component<testing::JournalBehaviour>(journal, "level");
        });
    }
};

TEST_F(Scenes_, LoadRequestedMidFrameTakesEffectAfterTheFrame) {
    struct Loader : Behaviour {
        bool* saw_old_scene_after_request = nullptr;  // outlives the loader, which goes with its scene
        void on_frame_step() override {
            engine().scenes().load("Level");
            *saw_old_scene_after_request = engine().world().find("manager") != nullptr &&
                                           engine().scenes().active_name() == "Start";
        }
    };
    engine.start_scene("Start");
    Object& loader_object = world.create("loader");
    bool saw_old_scene = false;
    loader_object.add_component<Loader>().saw_old_scene_after_request = &saw_old_scene;
    // A handle can still be tested once the load has destroyed the loader, where a plain reference
    // would dangle.
    ObjectRef loader_ref = loader_object;
    engine.step_frame();

    EXPECT_TRUE(saw_old_scene) << "the old scene stays until the frame ends";
    EXPECT_EQ(engine.scenes().active_name(), "Level");
    EXPECT_EQ(engine.scenes().active_build_index(), 3);
    EXPECT_FALSE(loader_ref) << "scene objects go at a load";
    ASSERT_NE(world.find("manager"), nullptr) << "a persistent object survives the load";
    EXPECT_NE(world.find_with_tag("Ground"), nullptr);
}

TEST_F(Scenes_, PersistentObjectKeepsRunningAndNewSceneWakesInOrder) {
    engine.start_scene("Start");
    // Lets the manager start first, so that after the clear only its per-frame entries can turn
    // up.
    engine.step_frame(0.004);  // shorter than a physics step
    journal.clear();
    engine.scenes().load(3);
    engine.step_frame(0.004);  // shorter than a physics step
    // The manager steps in frame 2 before the load happens at that frame's end, so the level is
    // created and enabled still under number 2. Its start waits for frame 3, where it comes ahead
    // of both frame entries.
    EXPECT_THAT(journal, ElementsAre("manager.frame@2", "level.create@2", "level.enable@2"));
    journal.clear();
    engine.step_frame(0.004);  // shorter than a physics step
    EXPECT_THAT(journal, ElementsAre("level.start@3", "manager.frame@3", "level.frame@3"));
}

TEST_F(Scenes_, HandlesIntoAnOldSceneTestFalseAfterReloadingIt) {
    engine.start_scene("Level");
    ObjectRef old_piece = world.find_with_tag("Ground");
    ASSERT_TRUE(old_piece);
    engine.scenes().load("Level");
    engine.step_frame();
    EXPECT_FALSE(old_piece) << "a handle from before a reload must not name the new scene's object";
    EXPECT_TRUE(ObjectRef(world.find_with_tag("Ground")));
}

TEST_F(Scenes_, UnknownSceneIsLoggedAndIgnored) {
    LogRecorder log(engine.log());
    engine.start_scene("Level");
    // Covers both forms of load, by name and by build index; neither throws, and Level stays
    // active.
    engine.scenes().load("Nowhere");
    engine.scenes().load(7);
    engine.step_frame();
    EXPECT_EQ(engine.scenes().active_name(), "Level");
    EXPECT_TRUE(log.contains("Scene 'Nowhere' cannot be loaded: no scene of that name is registered"));
    EXPECT_TRUE(log.contains("Scene with build index 7 cannot be loaded: none is registered"));
}

TEST_F(Scenes_, ASecondSceneUnderATakenNameOrBuildIndexIsRefusedNamingBoth) {
    struct Case {
        const char* name;
        int build_index;
        const char* message;
    };
    // Each row clashes in one respect only: Level repeats a name under the free index 9, while
    // Garage is a new name under the taken index 0.
    const Case cases[] = {
        {"Level", 9, "Scene 'Level' (build index 9) cannot be added: 'Level' (build index 3) already has that name"},
        {"Garage", 0,
         "Scene 'Garage' (build index 0) cannot be added: 'Start' (build index 0) already has that build index"},
    };
    for (const Case& c : cases) {
        try {
            engine.scenes().add(c.name, c.build_index, [](Engine&) {});
            // Reached only when add returns without throwing.
            ADD_FAILURE() << c.name << " should have been refused";
        } catch (const std::invalid_argument& refusal) {
            EXPECT_STREQ(refusal.what(), c.message);
        }
    }
    engine.start_scene("Level");
    EXPECT_NE(world.find("level root"), nullptr) << "the first scene of that name is still the one that loads";
    engine.scenes().load(0);
    engine.step_frame();
    EXPECT_EQ(engine.scenes().active_name(), "Start");
}

TEST_F(Scenes_, ListingGivesEverySceneInBuildIndexOrder) {
    engine.scenes().add("Garage", 2, [](Engine&) {});
    std::vector<std::string> listed;
    for (const Scenes::Listing& scene : engine.scenes().listing()) {
        listed.push_back(std::to_string(scene.build_index) + " " + scene.name);
    }
    EXPECT_THAT(listed, ElementsAre("0 Start", "2 Garage", "3 Level")) << "added in the order Start, Level, Garage";
}

}  // namespace
}  // namespace engine
