// The presentation behaviours: blinking, spinning, scrolling, fog and the finishing cut scene.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "game/world/cut_scene_bike.h"
#include "game/world/fog_shader.h"
#include "game/world/scenery_motion.h"
#include "tests/game/world/world_rig.h"

namespace game {
namespace {

using engine::Vec3;

// Time scale 0 stops game time, so only a blink that counts unscaled time can toggle the child
// here. It starts on, is off after the first second and on again after the second.
TEST(SkullLighting, BlinksItsFirstChildEverySecondOfRealTimeEvenWhilePaused) {
    harness::GameApp app;
    engine::Object& skull = app.world().create("Skull");
    engine::Object& glow = app.world().create("Eyes", &skull);
    skull.add_component<SkullLighting>();
    app.engine().clock().set_time_scale(0.0);
    app.step_frames(1);
    EXPECT_TRUE(glow.active_self());
    app.step_seconds(1.0);
    EXPECT_FALSE(glow.active_self());
    app.step_seconds(1.0);
    EXPECT_TRUE(glow.active_self());
}

// There is no child to toggle, so the three seconds only have to pass without a crash while blinks
// fall due. Reaching the end is the whole check.
TEST(SkullLighting, WithoutAChildDoesNothingVisible) {
    harness::GameApp app;
    app.world().create("Skull").add_component<SkullLighting>();
    app.step_seconds(3.0);
    SUCCEED();
}

TEST(KunaiRotation, SpinsAboutTheWorldAxesByItsRates) {
    harness::GameApp app;
    engine::Object& kunai = app.world().create("Kunai");
    // Tilted, so turning about its own axes would differ from turning about the world's.
    kunai.transform().set_euler_angles(Vec3(0.0f, 0.0f, 30.0f));
    auto& spin = kunai.add_component<KunaiRotation>();
    spin.ySpeed = 90.0f;
    app.step_seconds(1.0);
    // The left factor is applied last, so this is the 30 degree tilt followed by a 90 degree turn
    // (90 per second for 1 s) about the world's y axis. The reverse order would turn the kunai
    // about its own tilted axis.
    const engine::Quat expected = engine::quat_from_euler(Vec3(0.0f, 90.0f, 0.0f)) * engine::quat_from_euler(Vec3(0, 0, 30.0f));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; 1 means equal orientations.
    EXPECT_NEAR(std::abs(glm::dot(kunai.transform().rotation(), expected)), 1.0f, 1e-3f);
}

TEST(EnvironmentMovement, TheTextureAdvancesOneWidthEveryTwoSecondsAtHalfSpeed) {
    harness::GameApp app;
    engine::Object& backdrop = app.world().create("Backdrop");
    engine::MaterialHandle shared = engine::make_material(engine::Vec4(1.0f));
    auto& look = backdrop.add_component<engine::MeshRenderer>(engine::quad_mesh(), shared);
    backdrop.add_component<environmentmovement>();  // scrollSpeed defaults to 0.5
    app.step_seconds(2.0);
    // 0.5 widths per second for 2 s gives 1.0; the offset is expected to reach 1 and not wrap back
    // to 0.
    EXPECT_NEAR(look.material().texture_offset("_MainTex").x, 1.0f, 1e-4f);
    EXPECT_EQ(look.material().texture_offset("_MainTex").y, 0.0f);
    EXPECT_EQ(shared->texture_offset("_MainTex").x, 0.0f) << "the renderer's own material scrolls, not the shared one";
}

TEST(FogShader, GivesItsCameraDepthAndThePassAndKeepsTheFogColour) {
    harness::GameApp app;
    engine::Object& view = app.world().create("Main Camera");
    auto& camera = view.add_component<engine::Camera>();
    auto& fog = view.add_component<FogShader>();
    fog._mat = engine::make_fog_material(engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f), 10.0f, 0.05f);
    fog._fogColor = engine::Vec4(0.2f, 0.1f, 0.3f, 1.0f);
    app.step_frames(1);
    EXPECT_TRUE(camera.depth_texture());
    EXPECT_EQ(camera.image_effect(), fog._mat);
    EXPECT_EQ(fog._mat->color("_FogColor"), fog._fogColor);
    // Changed after the first frame, so a colour copied just once at the start would fail the next
    // check.
    fog._fogColor = engine::Vec4(0.5f, 0.5f, 0.5f, 1.0f);
    app.step_frames(1);
    EXPECT_EQ(fog._mat->color("_FogColor"), fog._fogColor) << "the colour follows the component every frame";
}

// One row: the stored switch of each bike, and whether that bike should be active after the first
// frame.
struct DisplayBikeCase {
    const char* name;
    int bike1, bike2, bike3;
    bool shown1, shown2, shown3;
};

class CutScene : public ::testing::TestWithParam<DisplayBikeCase> {
protected:
    testing::WorldRig rig;
    // Built from rig, so it must stay declared after it: members are initialised in declaration
    // order.
    engine::Object& scene = rig.app.world().create("CutScene");

    // Called after the switches are stored, so they are in place before the new component can read
    // them.
    CutSceneBike& build() {
        auto& cut = scene.add_component<CutSceneBike>();
        engine::ObjectRef* slots[] = {&cut.Bike1, &cut.Bike2, &cut.Bike3, &cut.Camera1, &cut.Camera2, &cut.Camera3, &cut.Camera4};
        const char* names[] = {"Bike1", "Bike2", "Bike3", "Camera1", "Camera2", "Camera3", "Camera4"};
        // names[i] belongs to slots[i], so both arrays keep the same order and the count of 7 has
        // to follow them.
        for (int i = 0; i < 7; ++i) *slots[i] = rig.app.world().create(names[i], &scene);
        return cut;
    }
};

TEST_P(CutScene, ShowsTheDisplayBikeByTheSwitches) {
    const DisplayBikeCase& c = GetParam();
    rig.app.prefs().set_int(keys::Bike1, c.bike1);
    rig.app.prefs().set_int(keys::Bike2, c.bike2);
    rig.app.prefs().set_int(keys::Bike3, c.bike3);
    CutSceneBike& cut = build();
    rig.app.step_frames(1);
    EXPECT_EQ(cut.Bike1->active_self(), c.shown1);
    EXPECT_EQ(cut.Bike2->active_self(), c.shown2);
    EXPECT_EQ(cut.Bike3->active_self(), c.shown3);
}

// The first switch at 0 picks the bike: 1, 1, 0 passes over two bikes and shows only the third.
// With 1, 1, 1 none is picked and all three stay active.
INSTANTIATE_TEST_SUITE_P(Switches, CutScene,
                         ::testing::Values(DisplayBikeCase{"fresh_store", 0, 0, 0, true, false, false},
                                           DisplayBikeCase{"second", 1, 0, 0, false, true, false},
                                           DisplayBikeCase{"third", 1, 1, 0, false, false, true},
                                           DisplayBikeCase{"none", 1, 1, 1, true, true, true}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(CutSceneTiming, OneCameraOfFourAndTheLevelCompleteFourSecondsLater) {
    testing::WorldRig rig;
    engine::Object& scene = rig.app.world().create("CutScene");
    auto& cut = scene.add_component<CutSceneBike>();
    engine::ObjectRef* cameras[] = {&cut.Camera1, &cut.Camera2, &cut.Camera3, &cut.Camera4};
    // Only the cameras are filled in; the bike slots stay empty, so the scene has to run without
    // any bikes.
    for (engine::ObjectRef* camera : cameras) *camera = rig.app.world().create("Camera", &scene);
    rig.app.step_frames(1);
    int shown = 0;
    // Which camera comes on is left open, so the active ones are counted and none is named.
    for (engine::ObjectRef* camera : cameras) shown += (*camera)->active_self() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one camera of four, the others off";
    // The two steps put the checks on either side of the 4 s mark, at about 3.9 s and 4.1 s, which
    // leaves room for the frame already stepped.
    rig.app.step_seconds(3.9);
    EXPECT_FALSE(rig.level.isComplete);
    rig.app.step_seconds(0.2);
    EXPECT_TRUE(rig.level.isComplete) << "the level controller's LevelCompleteAction() ran";
    EXPECT_TRUE(rig.app.log().contains("How Much Time Level Complete"));
}

}  // namespace
}  // namespace game
