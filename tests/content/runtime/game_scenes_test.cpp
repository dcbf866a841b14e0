// The game's scenes are registered once, each under its name and build index of the scene table.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "content/runtime/game_scenes.h"
#include "engine/core/engine.h"
#include "game/scene_table.h"
#include "tests/support/case_names.h"

namespace game::scenes {
void PrintTo(const SceneId& scene, std::ostream* out) { *out << scene.name << " (" << scene.build_index << ")"; }
}  // namespace game::scenes

namespace content {
namespace {

class GameScenes : public ::testing::TestWithParam<game::scenes::SceneId> {};

TEST_P(GameScenes, SitUnderTheirNameAndBuildIndex) {
    const game::scenes::SceneId scene = GetParam();
    engine::Engine engine;
    register_game_scenes(engine.scenes());
    EXPECT_TRUE(engine.scenes().has(scene.name)) << scene.name << " should be registered";
    try {
        engine.scenes().add("Another", scene.build_index, [](engine::Engine&) {});
        ADD_FAILURE() << "build index " << scene.build_index << " should be taken";
    } catch (const std::invalid_argument& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("'" + std::string(scene.name) + "'"), std::string::npos)
            << "build index " << scene.build_index << " should belong to " << scene.name << ": " << refusal.what();
    }
}

// The garage joins the table's registration when it is built.
INSTANTIATE_TEST_SUITE_P(Registered, GameScenes,
                         ::testing::Values(game::scenes::StartUp, game::scenes::MainMenu, game::scenes::Nocturne,
                                           game::scenes::Loading, game::scenes::Demo, game::scenes::TestTrack),
                         harness::NamedCase());

}  // namespace
}  // namespace content
