// A level file built into its root object: the tagged objects the game's behaviours look for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/bikes/bike_builder.h"
#include "content/levels/level_builder.h"
#include "content/levels/level_loader.h"
#include "engine/physics/physics.h"
#include "game/level/checkpoint.h"
#include "tests/content/levels/level_fixture.h"
#include "tests/support/game_app.h"

namespace content {
namespace {

/// Every object under `root` (itself included) with this tag, in tree order, active or not.
std::vector<engine::Object*> tagged(engine::Object& root, const std::string& tag) {
    // Walks depth first: the object itself, then each child's whole subtree in child order. The
    // tests rely on that order when they pair the nth checkpoint found with the nth one in the
    // file.
    std::vector<engine::Object*> found;
    if (root.compare_tag(tag)) found.push_back(&root);
    for (engine::Object* child : root.children()) {
        for (engine::Object* below : tagged(*child, tag)) found.push_back(below);
    }
    return found;
}

// An object without a collider gives false, because the null check comes before the call on the
// volume.
bool is_trigger(const engine::Object& object) {
    const auto* volume = object.get_component<engine::Collider>();
    return volume && volume->is_trigger();
}

// The fixture's text carries no level index, so it is set here after parsing. The root's name
// comes from it: index 2 builds "Level_3".
LevelDef fixture(int index) {
    LevelLoad load = parse_level(testing::fixture_level, testing::fixture_file_name);
    EXPECT_TRUE(load) << load.error;
    load.level->index = index;
    return *load.level;
}

/// Builds the levels in a scene of their own under one container, as the level scene does.
struct BuiltLevels {
    // The container and the roots are plain pointers to objects in this app's world, so they must
    // not be used once the app is gone.
    harness::GameApp app;
    engine::Object* container = nullptr;
    std::vector<engine::Object*> roots;

    BuiltLevels(const std::vector<LevelDef>& levels, bool active) {
        // The lambda fills this object's own members through the captured `this` when the scene is
        // built, while the levels and the flag are captured as copies.
        app.add_scene("levels", 50, [this, levels, active](engine::Engine& engine) {
            container = &engine.world().create("Levels_Container");
            for (const LevelDef& level : levels) {
                roots.push_back(&build_level_root(engine, level, {bike_template(0), container, active}));
            }
        });
        app.start_scene("levels");
        // Behaviours start during a frame, so the tests look at the checkpoints only after one has
        // passed.
        app.step_frames(1);
    }
};

TEST(LevelRoot, HoldsEveryObjectOfTheFileUnderItsTags) {
    const LevelDef level = fixture(2);
    BuiltLevels built({level}, true);
    engine::Object& root = *built.roots.at(0);
    EXPECT_EQ(root.name(), "Level_3") << "roots count levels from 1";
    EXPECT_EQ(root.parent(), built.container);

    // The fixture lists five pieces and one of them is a wall, so 5 - 1 = 4. Adding a piece to the
    // fixture changes this count.
    EXPECT_EQ(tagged(root, "Ground").size(), 4u) << "ground, ramps and blocks are ground; the wall is not";

    const std::vector<engine::Object*> checkpoints = tagged(root, "Checkpoint");
    // Equal counts are required before the loop, which uses one index for both lists.
    ASSERT_EQ(checkpoints.size(), level.checkpoints.size());
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        const engine::Object& point = *checkpoints[i];
        SCOPED_TRACE(point.name());
        EXPECT_EQ(point.name(), "Checkpoint " + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(point.transform().position().x, level.checkpoints[i]);
        EXPECT_TRUE(is_trigger(point));
        // Stops the test if a child is missing, as the next two lines index both.
        ASSERT_GE(point.child_count(), 2u);
        EXPECT_TRUE(point.child(0)->active_self()) << "child 0: the look before collection";
        EXPECT_FALSE(point.child(1)->active_self()) << "child 1: the look after collection";
        const auto* behaviour = point.get_component<game::Checkpoint>();
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->tagToCheck, "Player");
        EXPECT_EQ(behaviour->motorcycleTemplate.name(), bike_template(0).name());
    }
    EXPECT_FLOAT_EQ(checkpoints[0]->transform().position().x, level.spawn_point().x) << "the first one is at the start";

    const std::vector<engine::Object*> finish = tagged(root, "Finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_FLOAT_EQ(finish[0]->transform().position().x, level.finish_x);
    EXPECT_TRUE(is_trigger(*finish[0]));

    const std::vector<engine::Object*> start = tagged(root, "StartPoint");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]->transform().position(), level.spawn_point());

    const std::vector<engine::Object*> lerp = tagged(root, "Lerp");
    ASSERT_EQ(lerp.size(), 1u);
    const engine::Transform& view = lerp[0]->transform();
    EXPECT_EQ(view.position(), level.lerp.position);
    // Both vectors have unit length, so their dot product is 1 only when they point the same way;
    // the tolerance takes up float rounding. For the fixture the direction is (80, 4, 3) - (90, 5,
    // -14) = (-10, -1, 17) before normalizing.
    const engine::Vec3 wanted = glm::normalize(level.lerp.look_at - level.lerp.position);
    EXPECT_NEAR(glm::dot(view.forward(), wanted), 1.0f, 1e-5f) << "the viewpoint looks at its point";

    const std::vector<engine::Object*> complete = tagged(root, "Level Complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_TRUE(is_trigger(*complete[0]));
    // The file gives the trigger's left edge, while the object stands at its centre: 100 + 2 * 0.5
    // = 101.
    EXPECT_FLOAT_EQ(complete[0]->transform().position().x, level.level_complete->x + level.level_complete->width * 0.5f);
}

TEST(LevelRoot, HasNoLevelCompleteTriggerWhenTheFileHasNone) {
    LevelDef level = fixture(0);
    // The trigger is an optional part of the level, so clearing it stands for a file that leaves
    // it out.
    level.level_complete.reset();
    BuiltLevels built({level}, true);
    EXPECT_EQ(built.roots.at(0)->name(), "Level_1");
    EXPECT_TRUE(tagged(*built.roots.at(0), "Level Complete").empty());
}

TEST(LevelRoot, BuiltSwitchedOffItsCheckpointsSleepUntilItIsSwitchedOn) {
    BuiltLevels built({fixture(0), fixture(1)}, false);
    EXPECT_FALSE(built.roots.at(0)->active_self());
    // These two members belong to the class, not to one checkpoint, so a single started checkpoint
    // in either root would show here.
    EXPECT_FALSE(game::Checkpoint::oneTime) << "no checkpoint of a switched-off root has started";
    EXPECT_FALSE(game::Checkpoint::moto);

    // Only the second root is switched on, and the frame after it lets its checkpoints start. The
    // first stays off, so the changed values come from this root.
    built.roots.at(1)->set_active(true);
    built.app.step_frames(1);
    EXPECT_TRUE(game::Checkpoint::oneTime) << "the switched-on root's checkpoints start";
    EXPECT_EQ(game::Checkpoint::moto.name(), bike_template(0).name());
}

}  // namespace
}  // namespace content
