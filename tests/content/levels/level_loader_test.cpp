// Reading level files: every field of a good one, the refusal of bad ones, and the files built into the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/levels/level_loader.h"
#include "tests/content/levels/level_fixture.h"
#include "tests/support/mutated_json.h"

namespace content {
namespace {

using nlohmann::json;
using testing::fixture_file_name;
using testing::fixture_level;

TEST(LevelFile, ReadsEveryFieldOfTheFixture) {
    const LevelLoad load = parse_level(fixture_level, fixture_file_name);
    // Stops here on a refused file, since the next line dereferences the level.
    ASSERT_TRUE(load) << load.error;
    const LevelDef& level = *load.level;
    EXPECT_FLOAT_EQ(level.time, 120.0f);
    EXPECT_FLOAT_EQ(level.start_x, 0.0f);
    EXPECT_EQ(level.checkpoints, (std::vector<float>{0.0f, 40.0f}));
    EXPECT_FLOAT_EQ(level.finish_x, 80.0f);
    EXPECT_EQ(level.lerp.position, engine::Vec3(90.0f, 5.0f, -14.0f));
    EXPECT_EQ(level.lerp.look_at, engine::Vec3(80.0f, 4.0f, 3.0f));

    // The loop below indexes `types` by piece, so a different count must end the test first.
    ASSERT_EQ(level.pieces.size(), 5u);
    // Pieces keep the order in which the file lists them.
    const PieceType types[] = {PieceType::ground, PieceType::ramp_up, PieceType::ramp_down, PieceType::block,
                               PieceType::wall};
    for (std::size_t i = 0; i < level.pieces.size(); ++i) EXPECT_EQ(level.pieces[i].type, types[i]) << i;
    EXPECT_FLOAT_EQ(level.pieces[0].height, 0.0f) << "ground has no height";
    // The ramp starts at x 15 and is 10 long, so it ends at 15 + 10 = 25.
    EXPECT_FLOAT_EQ(level.pieces[1].end(), 25.0f);
    EXPECT_FLOAT_EQ(level.pieces[3].height, 0.5f);

    ASSERT_EQ(level.scenery.size(), 2u);
    EXPECT_EQ(level.scenery[0].kind, SceneryKind::gravestone);
    EXPECT_FLOAT_EQ(level.scenery[0].lean, 5.0f);
    EXPECT_FLOAT_EQ(level.scenery[0].scale, 1.5f);
    EXPECT_EQ(level.scenery[1].kind, SceneryKind::skull);
    EXPECT_FLOAT_EQ(level.scenery[1].z, -3.0f);
    EXPECT_FLOAT_EQ(level.scenery[1].lean, 0.0f) << "lean is optional";
    EXPECT_FLOAT_EQ(level.scenery[1].scale, 1.0f) << "scale is optional";

    // The trigger is optional in a level, so its presence is required before its fields are read.
    ASSERT_TRUE(level.level_complete);
    EXPECT_FLOAT_EQ(level.level_complete->x, 100.0f);
    EXPECT_FLOAT_EQ(level.level_complete->height, 4.0f);
    // The fixture starts at x 0 and the spawn point lies on the ground on the riding line, so all
    // three coordinates are 0.
    EXPECT_EQ(level.spawn_point(), engine::Vec3(0.0f));
}

// A case gives its bad file in one of two ways: as a change to the parsed fixture, or as complete
// text. With text set, `spoil` is left empty and must not be called.
struct Refusal {
    const char* what;
    /// Turns the fixture into the bad file; unused when `text` is set.
    std::function<void(json&)> spoil;
    /// The whole file, for faults that are not a changed field.
    const char* text;
    /// What the message reads after the file name.
    std::string expected;
};

// Each refusal must leave no level behind and give a message that leads to the fault: file name,
// path of the field, then the reason. List entries are counted from 0 in these paths, so pieces[1]
// is the fixture's first ramp.
TEST(LevelFile, IsRefusedWithTheFileNameAndTheFieldAtFault) {
    // Whole texts serve for faults that a parsed object cannot hold, such as a repeated key or
    // 1e400, which is beyond a double. 1e-300 does fit a double but becomes 0 as a float, so it is
    // refused as not positive. Positions need flat ground around them: a checkpoint at x 20 needs
    // 18 to 22, which the ramp from 15 to 25 cuts into. The finish at 80 needs ground up to 110,
    // and ground from -20 with length 120 ends at 100. A lamp post at scale 0.85 is 3.655 m tall,
    // so its unscaled height is 4.3 m.
    const Refusal cases[] = {
        {"broken JSON", {}, R"({"time": 120,)", "not valid JSON: "},
        {"not an object", {}, "[1, 2]", "must be an object"},
        {"a number too large to read", {}, R"({"time": 1e400})", "time: not valid JSON: number overflow parsing '1e400'"},
        {"a number too large inside a list", {}, R"({"pieces": [{"x": 0}, {"x": -1e400}]})",
         "pieces[1].x: not valid JSON: number overflow"},
        {"a key given twice", {}, R"({"time": 120, "time": 60})", "time: not valid JSON: is given twice in one object"},
        {"a time too short for the game's numbers", [](json& j) { j["time"] = 1e-300; }, nullptr,
         "time: must be a positive number"},
        {"a piece type of megabytes", [](json& j) { j["pieces"][1]["type"] = std::string(10'000'000, 'x'); }, nullptr,
         R"(pieces[1].type: unknown piece type "xxxxx)"},
        {"a field name of megabytes", [](json& j) { j[std::string(10'000'000, 'g')] = 1; }, nullptr, "ggggg"},
        {"a missing field", [](json& j) { j.erase("finish"); }, nullptr, "finish: missing"},
        {"a text for a number", [](json& j) { j["time"] = "long"; }, nullptr, "time: must be a positive number"},
        {"a time of hours", [](json& j) { j["time"] = 5000; }, nullptr, "time: must be a number from 0 to 3600"},
        {"a coordinate kilometres away", [](json& j) { j["pieces"][3]["x"] = 1e6; }, nullptr,
         "pieces[3].x: must be a number from -10000 to 10000"},
        {"an unknown field", [](json& j) { j["gravity"] = 9.8; }, nullptr, "gravity: unknown field"},
        {"pieces not a list", [](json& j) { j["pieces"] = json::object(); }, nullptr, "pieces: must be a list"},
        {"no pieces", [](json& j) { j["pieces"] = json::array(); }, nullptr, "pieces: must list at least one piece"},
        {"a piece that is not an object", [](json& j) { j["pieces"][2] = 3; }, nullptr, "pieces[2]: must be an object"},
        {"an unknown piece type", [](json& j) { j["pieces"][1]["type"] = "loop"; }, nullptr,
         R"(pieces[1].type: unknown piece type "loop" (known: ground, ramp_up, ramp_down, block, wall))"},
        {"ground with a height", [](json& j) { j["pieces"][0]["height"] = 1; }, nullptr,
         "pieces[0].height: unknown field"},
        {"a ramp without a height", [](json& j) { j["pieces"][1].erase("height"); }, nullptr,
         "pieces[1].height: missing"},
        {"a block taller than a house", [](json& j) { j["pieces"][3]["height"] = 25; }, nullptr,
         "pieces[3].height: must be a number from 0 to 20"},
        {"an unknown scenery kind", [](json& j) { j["scenery"][0]["kind"] = "angel"; }, nullptr,
         R"(scenery[0].kind: unknown scenery kind "angel" (known: gravestone, cross, dead_tree, lamp_post, skull, fence))"},
        {"a prop on the riding line", [](json& j) { j["scenery"][0]["z"] = 1; }, nullptr,
         "scenery[0].z: must keep clear of the riding line"},
        {"a tree hiding the track", [](json& j) { j["scenery"][1] = {{"kind", "dead_tree"}, {"x", 10}, {"z", -5}}; },
         nullptr, "scenery[1].z: a 6 m dead_tree in front of the riding line hides the track from the camera"},
        {"a scaled prop too near the camera",
         [](json& j) { j["scenery"][0] = {{"kind", "lamp_post"}, {"x", 5}, {"z", -8.5}, {"scale", 0.85}}; }, nullptr,
         "scenery[0].z: a 3.655 m lamp_post in front of the riding line must stand from z -8 to -7.7135, where the camera "
         "sees the track over it"},
        {"a prop lying down", [](json& j) { j["scenery"][0]["lean"] = 60; }, nullptr,
         "scenery[0].lean: must be a number from -45 to 45"},
        {"a viewpoint of two numbers", [](json& j) { j["lerp"]["position"] = {1, 2}; }, nullptr,
         "lerp.position: must be a list of three numbers [x, y, z]"},
        {"a viewpoint looking at itself", [](json& j) { j["lerp"]["look_at"] = j["lerp"]["position"]; }, nullptr,
         "lerp.look_at: must differ from the position"},
        {"a flat level-complete trigger", [](json& j) { j["level_complete"]["width"] = 0; }, nullptr,
         "level_complete.width: must be a positive number"},
        {"a start over a gap", [](json& j) { j["pieces"][0]["x"] = 1; }, nullptr,
         "start: must stand on flat ground from x -2 to 2: there is no ground at x -2"},
        {"no checkpoint at all", [](json& j) { j["checkpoints"] = json::array(); }, nullptr,
         "checkpoints: must list the start's checkpoint at least"},
        {"a checkpoint as text", [](json& j) { j["checkpoints"][1] = "forty"; }, nullptr,
         "checkpoints[1]: must be a number"},
        {"the first checkpoint away from the start", [](json& j) { j["checkpoints"][0] = 5; }, nullptr,
         "checkpoints[0]: must be at the start (x 0)"},
        {"checkpoints out of order", [](json& j) { j["checkpoints"] = {0, 40, 30}; }, nullptr,
         "checkpoints[2]: must lie after checkpoints[1] (x 40)"},
        {"a checkpoint on a ramp", [](json& j) { j["checkpoints"][1] = 20; }, nullptr,
         "checkpoints[1]: must stand on flat ground from x 18 to 22: the ramp_up from x 15 to 25 is in the way"},
        {"the finish before the start", [](json& j) { j["finish"] = -10; }, nullptr,
         "finish: must lie after the start (x 0)"},
        {"the finish before the last checkpoint", [](json& j) { j["finish"] = 30; }, nullptr,
         "finish: must lie after the last checkpoint (x 40)"},
        {"no room to coast past the finish", [](json& j) { j["pieces"][0]["length"] = 120; }, nullptr,
         "finish: must stand on flat ground from x 78 to 110: there is no ground at x 100"},
    };
    for (const Refusal& refusal : cases) {
        std::string text;
        // A null pointer marks the cases that start from the fixture.
        if (refusal.text) {
            text = refusal.text;
        } else {
            // The fixture is parsed afresh for each case, so changes do not add up and each
            // message has a single cause.
            json file = json::parse(fixture_level);
            refusal.spoil(file);
            // Written back to text so that both kinds of case go through the same parse_level
            // call, JSON reading included.
            text = file.dump();
        }
        const LevelLoad load = parse_level(text, fixture_file_name);
        EXPECT_FALSE(load.level) << refusal.what;
        // Every refusal starts with the file name, so the table leaves it out and it is put in
        // front here.
        const std::string expected = std::string(fixture_file_name) + ": " + refusal.expected;
        // Only as many characters as expected are compared, so a case may give just the start of a
        // message, such as "ggggg" for a name of ten million letters. A message shorter than that
        // simply compares unequal. The printed part is cut to 300 characters to keep a failure
        // readable.
        EXPECT_EQ(load.error.substr(0, expected.size()), expected) << refusal.what << "\n  got: " << load.error.substr(0, 300);
        // Matters most for the two cases with ten million characters: their messages must stay
        // short whatever the file holds.
        EXPECT_LT(load.error.size(), 400u) << refusal.what << ": a message should quote a bad value in part, not in full";
    }
}

// Either outcome is accepted for a changed copy, as some changes still leave a valid file. Nothing
// is caught here, so an exception leaving parse_level fails the test.
TEST(LevelFile, MutatedCopiesAreReadOrRefusedByNameNeverThrown) {
    for (const std::string& text : harness::mutated_json(fixture_level, 3000)) {
        const LevelLoad load = parse_level(text, fixture_file_name);
        // For a copy that loads, only the clock is checked, because the change may have altered
        // any other value within its allowed range.
        if (load.level) {
            EXPECT_GT(load.level->time, 0.0f) << "a level that loads must have a clock that runs";
            continue;
        }
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with the file name; otherwise the result is npos.
        EXPECT_EQ(load.error.rfind(std::string(fixture_file_name) + ": ", 0), 0u) << load.error;
        EXPECT_LT(load.error.size(), 400u) << load.error;
    }
}

TEST(BuiltInLevels, AllTwentyLoadAndAnIndexWithoutAFileIsNamed) {
    for (int index = 0; index < 20; ++index) {
        // load_level finds the file by index and also sets that index on the level, which
        // parse_level alone is not given.
        const LevelLoad load = load_level(index);
        // Required before the level is dereferenced below; a failure also ends the loop, leaving
        // later levels untried.
        ASSERT_TRUE(load) << load.error;
        EXPECT_EQ(load.level->index, index);
        EXPECT_GE(load.level->checkpoints.size(), 3u) << "level " << index << ": the start and two more checkpoints";
        // Indices 15 to 19 run for 300 seconds and 0 to 14 for 180. Both values are exact as
        // floats, so plain equality is enough.
        EXPECT_EQ(load.level->time, index >= 15 ? 300.0f : 180.0f) << "level " << index;
    }
    // Past the last level index, so no file will ever answer it.
    const LevelLoad missing = load_level(20);
    // Valid indices end at 19, so 20 is the first one without a file. The failure is reported in
    // the result, and its message names the index because there is no file name to give.
    EXPECT_FALSE(missing.level);
    EXPECT_EQ(missing.error, "no level file for level index 20");
}

// Covers set_level_index on its own: from index 15 on it replaces the level's time with 300
// seconds, and below that it leaves the time alone.
TEST(LevelIndex, TheLastFiveLevelsRunOnAFiveMinuteClockWhateverTheirFileSays) {
    struct Case {
        int index;
        double time;
    };
    const LevelLoad load = parse_level(fixture_level, fixture_file_name);
    ASSERT_TRUE(load) << load.error;
    // The fixture's time, 120 seconds, is kept as the value that the lower indices must preserve.
    const double own_time = load.level->time;
    // With a time of 300 in the fixture, a kept time and a replaced one would look the same, and
    // the cases below would prove nothing.
    ASSERT_NE(own_time, 300.0) << "the fixture must give a time of its own";
    // The indices are the two ends, 0 and 19, and the two sides of the boundary, 14 and 15.
    for (const Case& c : {Case{0, own_time}, Case{14, own_time}, Case{15, 300.0}, Case{19, 300.0}}) {
        // Each case works on its own copy, so a time replaced in one case cannot show up in
        // another.
        LevelDef level = *load.level;
        set_level_index(level, c.index);
        EXPECT_EQ(level.index, c.index);
        EXPECT_EQ(level.time, c.time) << "level index " << c.index;
    }
}

}  // namespace
}  // namespace content
