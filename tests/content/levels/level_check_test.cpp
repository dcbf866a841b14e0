// The level author's check on built levels: every built-in level passes, and a spoilt level is named.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/bikes/bike_builder.h"
#include "content/levels/level_builder.h"
#include "content/levels/level_check.h"
#include "content/levels/level_loader.h"
#include "engine/physics/physics.h"
#include "game/world/destroy_mines.h"
#include "game/world/obstacle_controller.h"
#include "tests/content/levels/level_fixture.h"
#include "tests/support/game_app.h"

namespace content {
namespace {

// Sets only the bike template and leaves the other build settings at their defaults. The returned
// root lives in the app's world, so the app must outlive every use of the reference.
engine::Object& build(harness::GameApp& app, const LevelDef& level) {
    return build_level_root(app.engine(), level, LevelBuildSettings{bike_template(0)});
}

// The parameter is the level index, counted from 0.
class BuiltInLevel : public ::testing::TestWithParam<int> {};

TEST_P(BuiltInLevel, PassesTheAuthoringCheck) {
    const LevelLoad load = load_level(GetParam());
    ASSERT_TRUE(load) << load.error;
    harness::GameApp app;
    // The check gets the index as well as the root, since it works out the expected root name from
    // it.
    const std::vector<std::string> problems = check_level_root(build(app, *load.level), GetParam());
    EXPECT_TRUE(problems.empty()) << "first problem: " << (problems.empty() ? "" : problems.front());
}

// The end of the range is left out, so this makes twenty tests, for indices 0 to 19.
INSTANTIATE_TEST_SUITE_P(AllLevels, BuiltInLevel, ::testing::Range(0, 20));

// One way to break a good level: `spoil` changes the built object tree, not the file, and
// `expected` is the whole text of the first problem reported.
struct Spoil {
    const char* what;
    std::function<void(engine::Object&)> spoil;
    std::string expected;
};

TEST(AuthoringCheck, NamesTheObjectAndWhatIsWrongWithIt) {
    // The distances follow from the fixture's checkpoints at x 0 and 60. Checkpoint 2 moved to 170
    // lies 170 - 0 = 170 m after the first, and the finish moved to 230 lies 230 - 60 = 170 m
    // after the last, both over the limit of 160. One spoil may cause further problems, such as a
    // checkpoint now past the finish at 120, but only the first is compared.
    const Spoil cases[] = {
        {"a renamed root", [](engine::Object& root) { root.set_name("Level 8"); },
         "Level 8: the level root must be named \"Level_8\""},
        {"an untagged ground piece", [](engine::Object& root) { root.find_child("Track")->child(0)->set_tag("Untagged"); },
         "Level_8/Track/Ground: a riding surface must be tagged \"Ground\""},
        {"a checkpoint out of order",
         [](engine::Object& root) { root.find_child("Checkpoints")->child(1)->set_name("Checkpoint 7"); },
         "Level_8/Checkpoints/Checkpoint 7: must be named \"Checkpoint 2\""},
        {"a checkpoint too far from the one before",
         [](engine::Object& root) { root.find_child("Checkpoints")->child(1)->transform().set_position({170.0f, 0.0f, 0.0f}); },
         "Level_8/Checkpoints/Checkpoint 2: lies 170.0 m after Checkpoint 1: at most 160 m"},
        {"a finish too far from the last checkpoint",
         [](engine::Object& root) { root.find_child("Finish")->transform().set_position({230.0f, 0.0f, 0.0f}); },
         "Level_8/Finish: lies 170.0 m after Checkpoint 2: at most 160 m"},
        {"a mine that never re-arms",
         [](engine::Object& root) {
             // The fixture has a single mine, so child 0 is the one the message names.
             engine::Object& mine = *root.find_child("Mines")->child(0);
             mine.remove_component(*mine.get_component<game::DestroyMines>());
         },
         "Level_8/Mines/Mine: needs DestroyMines, or it stays spent"},
        {"a hazard with a stray tag", [](engine::Object& root) { root.find_child("Hazards")->child(0)->set_tag("Ground"); },
         "Level_8/Hazards/Spikes: must be tagged \"Spike\" or \"DeadCollider\""},
        {"a swing without its axis",
         [](engine::Object& root) {
             // Child 0 is the axe trap, listed before the arrow trap in the fixture. Its
             // controller sits on the Axe object below it, hence the search through the children.
             root.find_child("Traps")->child(0)->get_component_in_children<game::ObstacleController>()->Z_Axis = {};
         },
         "Level_8/Traps/Axe Trap/Axe: a move along z or a swing needs its Z_Axis object"},
        {"a platform the bike falls through",
         [](engine::Object& root) {
             // The first child is the obstacle's holder and the piece below it carries the body,
             // as the path in the message shows.
             engine::Object& piece = *root.find_child("Obstacles")->child(0)->child(0);
             piece.get_component<engine::RigidBody>()->set_kinematic(false);
         },
         "Level_8/Obstacles/Obstacle platform/platform: a moving piece needs a kinematic body, or the bike passes through it"},
        {"a prop in the way",
         [](engine::Object& root) { root.find_child("Props")->child(0)->add_component<engine::BoxCollider>(); },
         "Level_8/Props/Blinking Skull: scenery is drawn only: no collider"},
    };
    for (const Spoil& c : cases) {
        // Every case parses and builds its own level in its own app, so one spoil cannot leak into
        // the next.
        LevelLoad load = parse_level(testing::world_fixture_level, "fixture.json");
        ASSERT_TRUE(load) << load.error;
        // Index 7 gives the name "Level_8", with which the expected paths begin.
        load.level->index = 7;
        harness::GameApp app;
        engine::Object& root = build(app, *load.level);
        // The untouched level must pass first; otherwise a problem found later might not come from
        // the spoil.
        ASSERT_TRUE(check_level_root(root, 7).empty()) << c.what << ": the fixture itself passes";
        c.spoil(root);
        const std::vector<std::string> problems = check_level_root(root, 7);
        // There must be a problem before front() is called on the list.
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems.front(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace content
