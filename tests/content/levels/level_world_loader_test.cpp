// Reading the level world from a level file: every piece of a good one, and the refusal of bad ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/levels/level_loader.h"
#include "tests/content/levels/level_fixture.h"

namespace content {
namespace {

using nlohmann::json;
using testing::world_fixture_level;

// Checks the level parser from both sides with one fixture text: read as it stands, the world
// lists must come out with their values and defaults, and with one thing spoilt there must be no
// level and an exact error. The refusal cases share a table, each holding an edit to the parsed
// JSON and the message it must lead to. The edited JSON is turned back into text, so both tests go
// through the same parse_level call.
constexpr std::string_view file_name = "level_07.json";

TEST(LevelWorldFile, ReadsEveryPieceOfTheFixture) {
    const LevelLoad load = parse_level(world_fixture_level, file_name);
    ASSERT_TRUE(load) << load.error;
    const LevelDef& level = *load.level;

    // The size is asserted before an element is read, here and for each list below, because
    // indexing past the end of a short list would be undefined behaviour rather than a failed
    // check.
    ASSERT_EQ(level.obstacles.size(), 3u);
    EXPECT_EQ(level.obstacles[0].model, ObstacleModel::platform);
    EXPECT_EQ(level.obstacles[0].motion, ObstacleMotion::move_y);
    EXPECT_FLOAT_EQ(level.obstacles[0].max, 0.5f);
    EXPECT_FALSE(level.obstacles[0].world_space) << "moves are read in the object's own axes unless told";
    EXPECT_EQ(level.obstacles[1].motion, ObstacleMotion::spin_x);
    EXPECT_TRUE(level.obstacles[1].reverse);
    EXPECT_EQ(level.obstacles[2].model, ObstacleModel::blade);
    EXPECT_TRUE(level.obstacles[2].world_space);

    ASSERT_EQ(level.hazards.size(), 2u);
    EXPECT_EQ(level.hazards[0].tag, HazardTag::spike);
    EXPECT_FLOAT_EQ(level.hazards[0].height, 0.6f) << "spikes stand 0.6 m unless told";
    EXPECT_FALSE(level.hazards[0].trigger);
    EXPECT_EQ(level.hazards[1].tag, HazardTag::dead_collider);
    EXPECT_TRUE(level.hazards[1].trigger);
    EXPECT_FLOAT_EQ(level.hazards[1].y, -3.0f);

    ASSERT_EQ(level.mines.size(), 1u);
    EXPECT_FLOAT_EQ(level.mines[0].x, 48.0f);
    ASSERT_EQ(level.traps.size(), 2u);
    EXPECT_EQ(level.traps[0].kind, TrapKind::axe);
    EXPECT_FLOAT_EQ(level.traps[0].max, 120.0f);
    EXPECT_EQ(level.traps[1].kind, TrapKind::arrow);
    EXPECT_FLOAT_EQ(level.traps[1].max, 2.5f) << "an arrow rises 2.5 m unless told";

    ASSERT_EQ(level.props.size(), 4u);
    EXPECT_EQ(level.props[2].kind, PropKind::moon);
    EXPECT_FLOAT_EQ(level.props[3].speed, 0.1f);
    ASSERT_EQ(level.markers.size(), 2u);
    EXPECT_EQ(level.markers[1].kind, MarkerKind::end_level);
    // The cut scene is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(level.cut_scene);
    EXPECT_FLOAT_EQ(level.cut_scene->x, 125.0f);
}

// One way to break the fixture. `spoil` changes the parsed file in place; writing to a key that is
// not there adds it, which is how the misspelt fields get in. `expected` leaves out the file name,
// which the loop puts in front.
struct Refusal {
    const char* what;
    std::function<void(json&)> spoil;
    std::string expected;
};

TEST(LevelWorldFile, IsRefusedWithTheFileNameAndTheFieldAtFault) {
    // The clear-room cases show how far a piece is taken to reach. A hazard reaches forward from
    // its x, so 3 gives 3 to 6. A mine reaches both ways, so 62 gives 61.5 to 62.5, and so does an
    // axe, 130 giving 127 to 133. A moving blade's travel counts too: at 66 it covers 2.75 m
    // either side, and its near end at 63.25 lies inside the room that ends at 66. Changing the
    // fixture's sizes or checkpoints changes these numbers.
    const Refusal cases[] = {
        {"an unknown obstacle model", [](json& j) { j["obstacles"][0]["model"] = "boulder"; },
         "obstacles[0].model: unknown obstacle model \"boulder\" (known: platform, log, blade)"},
        {"an unknown motion", [](json& j) { j["obstacles"][1]["motion"] = "spin_z"; },
         "obstacles[1].motion: unknown motion \"spin_z\" (known: move_x, move_y, move_z, spin_x, spin_y, swing_z)"},
        {"a moving obstacle without speed", [](json& j) { j["obstacles"][0].erase("speed"); },
         "obstacles[0].speed: a moving obstacle needs a speed above 0"},
        {"an unknown space", [](json& j) { j["obstacles"][2]["space"] = "local"; },
         "obstacles[2].space: unknown space \"local\" (known: self, world)"},
        {"a flag as a number", [](json& j) { j["obstacles"][1]["reverse"] = 1; },
         "obstacles[1].reverse: must be true or false"},
        {"a move beyond reason", [](json& j) { j["obstacles"][2]["max"] = 80; },
         "obstacles[2].max: must be a number from 0 to 50"},
        {"an obstacle field misspelt", [](json& j) { j["obstacles"][0]["sped"] = 1; }, "obstacles[0].sped: unknown field"},
        {"an unknown hazard tag", [](json& j) { j["hazards"][0]["tag"] = "Lava"; },
         "hazards[0].tag: unknown hazard tag \"Lava\" (known: Spike, DeadCollider)"},
        {"a spike trigger", [](json& j) { j["hazards"][0]["trigger"] = true; },
         "hazards[0].trigger: a Spike kills only when solid"},
        {"a hazard of no length", [](json& j) { j["hazards"][1]["length"] = 0; },
         "hazards[1].length: must be a positive number"},
        {"a mine with a size", [](json& j) { j["mines"][0]["size"] = 2; }, "mines[0].size: unknown field"},
        {"an unknown trap", [](json& j) { j["traps"][0]["kind"] = "pendulum"; },
         "traps[0].kind: unknown trap kind \"pendulum\" (known: axe, arrow)"},
        {"an axe swinging into its gallows", [](json& j) { j["traps"][0]["max"] = 200; },
         "traps[0].max: must be a number from 10 to 170"},
        {"an arrow out of sight", [](json& j) { j["traps"][1]["max"] = 9; }, "traps[1].max: must be a number from 0.5 to 6"},
        {"an unknown prop", [](json& j) { j["props"][0]["kind"] = "bat"; },
         "props[0].kind: unknown prop kind \"bat\" (known: blinking_skull, kunai, moon, mist)"},
        {"a prop in front of the line", [](json& j) { j["props"][1]["z"] = -3; },
         "props[1].z: a kunai must stand behind the riding line (z 2 or more)"},
        {"an unknown marker", [](json& j) { j["markers"][0]["kind"] = "boost"; },
         "markers[0].kind: unknown marker kind \"boost\" (known: nitro, detection, end_level, check_level_fifteen)"},
        {"obstacles not a list", [](json& j) { j["obstacles"] = 3; }, "obstacles: must be a list"},
        {"a mine where a respawned bike lands", [](json& j) { j["mines"][0]["x"] = 62; },
         "mines[0]: reaches from x 61.5 to 62.5, into the clear room of checkpoints[1] (x 54 to 66)"},
        {"spikes at the start", [](json& j) { j["hazards"][0]["x"] = 3; },
         "hazards[0]: reaches from x 3 to 6, into the clear room of the start (x -6 to 6)"},
        {"an axe over the run-out", [](json& j) { j["traps"][0]["x"] = 130; },
         "traps[0]: reaches from x 127 to 133, into the clear room of the finish (x 118 to 150)"},
        {"a moving blade's travel into a checkpoint", [](json& j) { j["obstacles"][2]["x"] = 66; },
         "obstacles[2]: reaches from x 63.25 to 68.75, into the clear room of checkpoints[1] (x 54 to 66)"},
        {"a cut scene the bike never reaches", [](json& j) { j["cut_scene"]["x"] = 140; },
         "cut_scene.x: must lie from x 122 to 130, just past the finish"},
        {"a cut scene field misspelt", [](json& j) { j["cut_scene"]["y"] = 1; }, "cut_scene.y: unknown field"},
    };
    for (const Refusal& refusal : cases) {
        // The fixture is parsed afresh for each case, so one case's damage cannot carry over and
        // the error comes from a single edit.
        json file = json::parse(world_fixture_level);
        refusal.spoil(file);
        const LevelLoad load = parse_level(file.dump(), file_name);
        // A failed expectation does not end the loop, so the remaining cases still run, and `what`
        // tells which one failed.
        EXPECT_FALSE(load.level) << refusal.what;
        // The whole message is compared, so a name added to the loader's known models, motions or
        // kinds must be added to the list quoted in the table as well.
        EXPECT_EQ(load.error, std::string(file_name) + ": " + refusal.expected) << refusal.what;
    }
}

}  // namespace
}  // namespace content
