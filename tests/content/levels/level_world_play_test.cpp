// The level world in play: a bike carried by moving platforms, and traps crashing the bike in the level scene.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/bikes/bike_builder.h"
#include "content/levels/level_builder.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/scene_refs.h"
#include "tests/support/level_game.h"

namespace content {
namespace {

// Plays pieces of the level world with the physics running and watches what they do to a bike. The
// platform test builds a bare level in a plain app, stands a braked bike on a moving slab and
// measures the bike against the slab for eight seconds. The trap tests open the level scene
// instead, play through its countdown first, and follow a hit from the crash flag to the tries
// left. That crash flag is static, so they read it without holding on to a bike.
struct PlatformCase {
    const char* name;
    ObstacleMotion motion;
    float max, speed;
};

class MovingPlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(MovingPlatform, CarriesAStandingBikeWithoutSinkingOrJitter) {
    const PlatformCase& c = GetParam();
    LevelDef level;
    level.pieces = {{PieceType::ground, -20.0f, 30.0f}, {PieceType::ground, 30.0f, 70.0f}};
    level.checkpoints = {0.0f};
    level.finish_x = 80.0f;
    // A slab over the gap, its top level with the ground at the centre of its travel.
    level.obstacles.push_back({ObstacleModel::platform, 20.0f, -0.25f, 12.0f, c.motion, c.max, c.speed});
    harness::GameApp app;
    // The scene builder holds `level` by reference, so the level must be filled in before
    // start_scene and must outlive the app; it is declared first for that.
    app.add_scene("level", 50, [&level](engine::Engine& engine) {
        build_level_root(engine, level, LevelBuildSettings{bike_template(0)});
    });
    app.start_scene("level");
    engine::Object& bike = bike_template(0).instantiate(app.engine(), engine::Vec3(20.0f, 0.0f, 0.0f));
    auto& rider = *bike.get_component<game::Motorcycle_Controller>();
    const engine::Object& slab = *app.world().find("platform");
    // The brake locks the rear wheel, so the bike goes where the slab takes it.
    app.hold_key(engine::Key::down);
    // This second is not measured, so the bike settling on the slab does not count as sinking or
    // bouncing.
    app.step_seconds(1.0);

    // Both measures are relative to the slab, so its own travel cancels out: when the lift rises 1
    // m with the bike on it, wheel_height stays the same.
    const auto wheel_height = [&] { return rider.rearWheel->position().y - slab.transform().position().y; };
    const auto offset = [&] { return rider.body->position().x - slab.transform().position().x; };
    const float start_offset = offset();
    float lowest = wheel_height(), highest = lowest, farthest_drift = 0.0f, slab_travel = 0.0f;
    const float slab_start = slab.transform().position()[c.motion == ObstacleMotion::move_x ? 0 : 1];
    for (int frame = 0; frame < 8 * 60; ++frame) {
        app.step_frames(1);
        lowest = std::min(lowest, wheel_height());
        highest = std::max(highest, wheel_height());
        farthest_drift = std::max(farthest_drift, std::abs(offset() - start_offset));
        slab_travel = std::max(slab_travel, std::abs(slab.transform().position()[c.motion == ObstacleMotion::move_x ? 0 : 1] - slab_start));
    }
    // The slab swings `max` to either side of its centre, so wherever it was when measuring began,
    // one end lies at least `max` away. The lift's round trip is 4 m, which takes 8 s at 0.5 m/s,
    // the length of the loop.
    EXPECT_GT(slab_travel, c.max) << "the slab moves under the bike";
    EXPECT_FALSE(game::Motorcycle_Controller::crashed);
    EXPECT_LT(highest - lowest, 0.05f) << "the wheel keeps its height over the slab: no sinking, no bouncing";
    // Heights are taken from the slab's centre and its top is 0.25 above that, so the wheel's
    // position must stay more than 0.3 above the top.
    EXPECT_GT(lowest, 0.25f + 0.3f) << "the wheel stands on the slab's top, not in it";
    // The slab moves every frame and the physics steps at its own rate, so the slab's speed as a step
    // sees it wavers and the locked tyre creeps: under 0.5 m over 8 s at the levels' 0.5 m/s.
    EXPECT_LT(farthest_drift, 0.5f) << "the bike rides along with the slab";
}

INSTANTIATE_TEST_SUITE_P(Motions, MovingPlatform,
                         ::testing::Values(PlatformCase{"lift", ObstacleMotion::move_y, 1.0f, 0.5f},
                                           // As the levels' sliders move.
                                           PlatformCase{"slider", ObstacleMotion::move_x, 0.6f, 0.5f}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

/// The short flat level of the harness with one piece of the level world added.
std::string flat_level_with(const char* list, const nlohmann::json& item) {
    nlohmann::json level = nlohmann::json::parse(harness::flat_level_text());
    // Assigning replaces the whole list, so the added piece is the only one in it.
    level[list] = nlohmann::json::array({item});
    return level.dump();
}

// `list` is the key in the level file that `item` goes under; fields the item leaves out are left
// to the loader's defaults.
struct TrapCase {
    const char* name;
    const char* list;
    nlohmann::json item;
};

class TrapInTheLevel : public ::testing::TestWithParam<TrapCase> {};

TEST_P(TrapInTheLevel, CrashesTheBikeRiddenIntoItAndCostsATry) {
    harness::LevelGameOptions options;
    options.level_text = flat_level_with(GetParam().list, GetParam().item);
    harness::LevelGame game(options);
    harness::play_through_countdown(game);
    game.hold_key(engine::Key::up);
    // The wait is limited to 8 s, so a trap that fails to crash the bike fails the test here
    // instead of hanging it.
    ASSERT_TRUE(game.step_until([] { return game::Motorcycle_Controller::crashed; }, 8.0))
        << "the bike meets the trap between x 19 and 23";
    EXPECT_LT(game.bike_x(), 27.0f) << "and goes no further";
    EXPECT_TRUE(game.log().contains("Crashed howa hai abhi abhi")) << "through the level controller's mine flag";
    // A level gives three tries, so one crash leaves 2; a hit counted twice would leave 1.
    EXPECT_EQ(game.level().Counter, 2) << "one try gone";
}

INSTANTIATE_TEST_SUITE_P(
    Traps, TrapInTheLevel,
    ::testing::Values(TrapCase{"spikes", "hazards", {{"tag", "Spike"}, {"x", 20}, {"length", 3}}},
                      TrapCase{"mine", "mines", {{"x", 21}}},
                      TrapCase{"dead_zone", "hazards", {{"tag", "DeadCollider"}, {"x", 20}, {"length", 2}, {"trigger", true}}},
                      TrapCase{"spinning_log", "obstacles",
                               {{"model", "log"}, {"x", 21}, {"y", 0.5}, {"size", 2}, {"motion", "spin_x"}, {"speed", 120}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(TrapInTheLevel, AMineSpentByTheBikeComesBackThreeSecondsLater) {
    harness::LevelGameOptions options;
    options.level_text = flat_level_with("mines", {{"x", 21}});
    harness::LevelGame game(options);
    harness::play_through_countdown(game);
    // This reference is used again after the blast, which works because a spent mine is hidden and
    // later shown again, not destroyed.
    engine::Object& mine = *game.world().find("Mine");
    game.hold_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([] { return game::Motorcycle_Controller::crashed; }, 8.0));
    game.release_key(engine::Key::up);
    EXPECT_TRUE(game.log().contains("Crashed howa hai abhi abhi")) << "the mine flag reached the bike";
    EXPECT_FALSE(mine.get_component<engine::MeshRenderer>()->enabled()) << "the spent mine has vanished";
    EXPECT_NE(game.world().find("Explosion"), nullptr);
    // Just over the three seconds, so the return is not missed by a frame.
    game.step_seconds(3.1);
    EXPECT_TRUE(mine.get_component<engine::MeshRenderer>()->enabled());
    // The collider is checked as well as the mesh, since a mine that was only visible again could
    // not be hit.
    EXPECT_TRUE(mine.get_component<engine::BoxCollider>()->enabled());
}

TEST(TrapInTheLevel, ALethalHitWhileTheRiderIsDownOnlyClearsTheFlagAndHidesTheControls) {
    harness::LevelGame game;
    harness::play_through_countdown(game);
    game.ride_to(5.0);
    game.crash_rider();
    ASSERT_EQ(game.level().Counter, 2);
    game.step_seconds(0.3);
    // The controls are switched back on by hand so that finding them off below can only come from
    // the second hit, not from the first crash.
    game::set_active(game.level().Input, true);
    game.level().isCollideMines = true;  // as a trap the ragdoll falls on sets it
    game.step_frames(2);
    EXPECT_FALSE(game.level().isCollideMines) << "the bike took the flag";
    EXPECT_FALSE(game.level().Input->active_self()) << "and hid the controls";
    EXPECT_EQ(game.level().Counter, 2) << "a rider already down loses no second try";
}

}  // namespace
}  // namespace content
