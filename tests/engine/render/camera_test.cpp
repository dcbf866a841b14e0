/*
 * Builds small scenes on a headless renderer and checks where cameras put world points and what
 * goes into a frame. The projection tests ask the renderer directly, while the others change the
 * scene, step the engine and then read the last frame's lists of views, meshes, lights and
 * canvases. A change to the scene is therefore looked for only after another step. Expected pixel
 * positions assume a window of 1280 by 720.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

#include "engine/ui/ui.h"

namespace engine {
namespace {

using testing::HeadlessRender;

// Adds nothing to the base: these tests place their own cameras, whereas WhatIsDrawn starts with
// one already in the scene.
class CameraView : public HeadlessRender {};

TEST_F(CameraView, SideCameraSeesPlusXToTheRightAndPlusYUp) {
    // Where the follow camera sits for a yaw of 0: behind the target along −z.
    Camera& camera = *camera_at(Vec3(0, 0, -10)).get_component<Camera>();
    // The camera looks along +z from 10 m away, so the origin lies on its axis and must land at
    // half of 1280 by 720.
    const Vec2 centre = renderer.world_to_screen(camera, Vec3(0, 0, 0));
    const Vec2 ahead = renderer.world_to_screen(camera, Vec3(1, 0, 0));
    const Vec2 above = renderer.world_to_screen(camera, Vec3(0, 1, 0));
    EXPECT_NEAR(centre.x, 640.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
    EXPECT_GT(ahead.x, centre.x) << "the bike rides towards +x, which must be to the right";
    EXPECT_NEAR(ahead.y, centre.y, 0.01f);
    EXPECT_LT(above.y, centre.y) << "+y must be up (smaller window rows)";
    // The z of a viewport point is its depth. The aspect ratio is passed in because this call,
    // unlike world_to_screen, is made on the camera without the renderer.
    EXPECT_GT(camera.world_to_viewport_point(Vec3(0, 0, 0), 16.0f / 9.0f).z, 0.0f)
        << "points in front of the camera have a positive depth";

    // 60° vertical field of view: 1 m up at 10 m is tan⁻¹(0.1) / tan(30°) of the half height.
    EXPECT_NEAR(centre.y - above.y, 360.0f * 0.1f / std::tan(glm::radians(30.0f)), 0.05f);
}

TEST_F(CameraView, LookAtKeepsTheScreenUpright) {
    Object& object = camera_at(Vec3(-5, 3, -10));
    object.transform().look_at(Vec3(0, 1, 0));
    const Camera& camera = *object.get_component<Camera>();
    const Vec2 target = renderer.world_to_screen(camera, Vec3(0, 1, 0));
    EXPECT_NEAR(target.x, 640.0f, 0.01f) << "the looked-at point sits in the middle";
    EXPECT_NEAR(target.y, 360.0f, 0.01f);
    // A point further along +x must still be to the right after the turn, which a mirrored or
    // rolled view would break.
    EXPECT_GT(renderer.world_to_screen(camera, Vec3(1, 1, 0)).x, target.x);
}

TEST_F(CameraView, LiveCamerasDrawInDepthOrder) {
    Camera& first = *camera_at(Vec3(0), "First").get_component<Camera>();
    Camera& second = *camera_at(Vec3(0), "Second").get_component<Camera>();
    Camera& disabled = *camera_at(Vec3(0), "Disabled").get_component<Camera>();
    Object& hidden = camera_at(Vec3(0), "Hidden");
    // The depths run against the order of creation, so a list left in that order would fail the
    // checks below.
    first.set_depth(5.0f);
    second.set_depth(-1.0f);
    // Drawn over the others without clearing them away, as the interface's cameras are.
    first.set_clear(CameraClear::depth_only);
    // A camera left at its default clear paints over the whole window. Once enabled below, this
    // one would then push out any camera drawn before it, and the count of three would not hold.
    disabled.set_clear(CameraClear::depth_only);
    disabled.set_enabled(false);
    hidden.set_active(false);
    engine.step_frame();

    const RenderFrame& frame = renderer.last_frame();
    ASSERT_EQ(frame.views.size(), 2u) << "a disabled camera and one on an inactive object draw nothing";
    EXPECT_EQ(frame.views[0].camera, &second) << "lower depth draws first";
    EXPECT_EQ(frame.views[1].camera, &first);

    // Only the enabled flag changes here; the object called Hidden stays inactive, so the count
    // rises from two to three and not to four.
    disabled.set_enabled(true);
    engine.step_frame();
    EXPECT_EQ(renderer.last_frame().views.size(), 3u) << "a camera enabled again draws again";
}

// A camera is dropped when a later one covers the whole window and also clears the colour. Either
// condition alone is not enough: clearing only the depth lets the earlier picture show, and half a
// window leaves the rest of it visible.
TEST_F(CameraView, ACameraWhollyPaintedOverByOneDrawnLaterIsNotDrawn) {
    struct Case {
        const char* what;
        CameraClear clear;
        ViewportRect viewport;
        // Whether the lower camera still gets a view of its own although the other one draws after
        // it.
        bool under_drawn;
    };
    const ViewportRect whole{0.0f, 0.0f, 1.0f, 1.0f};
    const Case cases[] = {
        {"a shot over the whole window, clearing to the sky", CameraClear::sky, whole, false},
        {"one clearing to a colour", CameraClear::solid_colour, whole, false},
        {"one clearing the depth alone", CameraClear::depth_only, whole, true},
        {"one over half the window", CameraClear::sky, ViewportRect{0.0f, 0.0f, 1.0f, 0.5f}, true},
    };
    Camera& under = *camera_at(Vec3(0), "Follow").get_component<Camera>();
    Camera& over = *camera_at(Vec3(0), "Shot").get_component<Camera>();
    // Above the depth that the other camera keeps by default, so this one draws last in each of
    // the cases.
    over.set_depth(1.0f);
    for (const Case& c : cases) {
        over.set_clear(c.clear);
        over.set_viewport(c.viewport);
        engine.step_frame();
        const RenderFrame& frame = renderer.last_frame();
        // Stops the test before back() and front() are called on an empty list, which would be
        // undefined.
        ASSERT_FALSE(frame.views.empty());
        EXPECT_EQ(frame.views.back().camera, &over) << c.what;
        EXPECT_EQ(frame.views.size(), c.under_drawn ? 2u : 1u) << c.what;
        // With a single view, front and back are the same entry, so the later camera is expected
        // at both ends.
        EXPECT_EQ(frame.views.front().camera, c.under_drawn ? &under : &over) << c.what;
    }
    over.set_clear(CameraClear::sky);
    // The last case left the viewport at half the window, so it is made whole again before the
    // order is turned round.
    over.set_viewport(whole);
    over.set_depth(-1.0f);
    engine.step_frame();
    ASSERT_EQ(renderer.last_frame().views.size(), 1u) << "drawn first, the shot is the one painted over";
    EXPECT_EQ(renderer.last_frame().views.front().camera, &under);
}

// The two results count rows from opposite edges. The pixel rectangle starts at y 0 at the bottom
// of the window, while world_to_screen counts down from the top. The centre of a 360-pixel-high
// rectangle at the bottom is thus at 720 - 180 = 540, and across it is 640 + 320 = 960.
TEST_F(CameraView, ViewportRectIsAPartOfTheWindow) {
    Camera& camera = *camera_at(Vec3(0)).get_component<Camera>();
    camera.set_viewport(ViewportRect{0.5f, 0.0f, 0.5f, 0.5f});
    const PixelRect rect = renderer.pixel_rect(camera);
    EXPECT_EQ(rect.x, 640);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, 640);
    EXPECT_EQ(rect.height, 360);
    const Vec2 middle = renderer.world_to_screen(camera, Vec3(0, 0, 10));
    EXPECT_NEAR(middle.x, 960.0f, 0.01f) << "the centre of the bottom-right quarter";
    EXPECT_NEAR(middle.y, 540.0f, 0.01f);
}

class WhatIsDrawn : public HeadlessRender {
protected:
    Camera* camera = nullptr;

    // Ten metres back from the origin, looking along +z, so that boxes placed near the origin are
    // in view.
    void SetUp() override { camera = camera_at(Vec3(0, 0, -10)).get_component<Camera>(); }

    // Steps one frame and counts the opaque draws of the first view that use the box's material.
    // The material stands in for the box's identity, so boxes compared in one test must not share
    // one. With no camera drawn, at(0) throws and the test fails.
    std::size_t drawn(const MeshRenderer& renderer_of_box) {
        engine.step_frame();
        std::size_t count = 0;
        for (const MeshDraw& draw : renderer.last_frame().views.at(0).meshes) {
            count += draw.material == renderer_of_box.shared_material().get();
        }
        return count;
    }
};

TEST_F(WhatIsDrawn, SwitchedOffRenderersAndHiddenObjectsAreLeftOut) {
    MeshRenderer& box = box_at(Vec3(0));
    EXPECT_EQ(drawn(box), 1u);
    box.set_enabled(false);
    EXPECT_EQ(drawn(box), 0u) << "a disabled mesh renderer vanishes (a spent mine)";
    box.set_enabled(true);
    EXPECT_EQ(drawn(box), 1u) << "and comes back when enabled";
    box.object().set_active(false);
    EXPECT_EQ(drawn(box), 0u);
    // Made active again first, so that the empty list below comes from the destruction and not
    // from the object being hidden.
    box.object().set_active(true);
    engine.world().destroy(box.object());
    engine.step_frame();
    engine.step_frame();
    EXPECT_TRUE(renderer.last_frame().views.at(0).meshes.empty()) << "a destroyed object leaves the renderer's lists";
}

TEST_F(WhatIsDrawn, CullingMaskAndFrustumLeaveOutWhatTheCameraCannotSee) {
    MeshRenderer& on_ui_layer = box_at(Vec3(0));
    on_ui_layer.object().set_layer(5);
    // Sets all the bits except bit 5, so the camera sees each layer but that one.
    camera->set_culling_mask(~(1u << 5));
    EXPECT_EQ(drawn(on_ui_layer), 0u) << "layer 5 is masked out";

    // Half the view's width at 10 m is 10 * tan(30°) * 16/9, about 10.3 m, so 100 m is far outside
    // and the 9.5 m used below is just within.
    MeshRenderer& far_left = box_at(Vec3(-100, 0, 0));
    EXPECT_EQ(drawn(far_left), 0u) << "a box 100 m to the side of a 60° view is outside it";
    MeshRenderer& behind = box_at(Vec3(0, 0, -20));
    EXPECT_EQ(drawn(behind), 0u) << "a box behind the camera is outside it";
    MeshRenderer& edge = box_at(Vec3(9.5f, 0, 0));
    EXPECT_EQ(drawn(edge), 1u) << "a box that pokes into the view is drawn";
}

TEST_F(WhatIsDrawn, MeshesWhollyUnderUiThatLetsNothingThroughAreLeftOut) {
    engine.add_module<UiSystem>(std::make_unique<UiSystem>(engine));
    Canvas& overlay = ui::canvas(engine.world(), "Overlay");
    // An opaque panel over the left half of the window.
    ui::image(overlay.object(), "Panel", ui::stretch(Vec2(0.0f, 0.0f), Vec2(0.5f, 1.0f)));
    // At 10 m one metre covers about 62 pixels. The box at x -4 is centred near pixel 391, under
    // the panel that ends at 640, the one at 0 sits on its edge, and the one at 4 is centred near
    // 889.
    MeshRenderer& under = box_at(Vec3(-4, 0, 0), "Under");
    MeshRenderer& across = box_at(Vec3(0, 0, 0), "Across");
    MeshRenderer& beside = box_at(Vec3(4, 0, 0), "Beside");
    MeshRenderer& see_through = box_at(Vec3(-4, 2, 0), "Glass");
    see_through.material().set_color("_Color", Vec4(1, 1, 1, 0.5f));
    engine.step_frame();
    ASSERT_FALSE(renderer.last_frame().hidden_by_ui.empty()) << "the panel hides the left half";
    EXPECT_EQ(drawn(under), 0u) << "a box wholly under the panel would not show";
    EXPECT_EQ(drawn(across), 1u) << "a box the panel's edge crosses shows in part";
    EXPECT_EQ(drawn(beside), 1u);
    // Read straight from the frame because drawn() looks only at the list of opaque meshes.
    EXPECT_TRUE(renderer.last_frame().views.at(0).translucent_meshes.empty()) << "nor a see-through one under it";

    Object& near_eye = engine.world().create("Near");
    // The centre is 0.2 m behind the camera, so part of the box lies where it cannot be projected.
    // Without a rectangle on the screen it cannot be shown to be under the panel, and it has to be
    // kept.
    near_eye.transform().set_position(Vec3(-1, 0, -10.2f));
    MeshRenderer& round_the_eye = near_eye.add_component<MeshRenderer>(box_mesh(), make_material(Vec4(1.0f)));
    EXPECT_EQ(drawn(round_the_eye), 1u) << "a box reaching round the camera has no picture to bound: drawn";

    // The box has not moved, so its return shows that the panel alone was hiding it.
    overlay.object().set_active(false);
    EXPECT_EQ(drawn(under), 1u) << "with the panel gone it shows again";
}

TEST_F(WhatIsDrawn, LightsInTheFrame) {
    Object& moon = engine.world().create("Moon");
    // The direction is given with a length of √2, and the frame's light is expected to hold it
    // normalised.
    moon.transform().set_rotation(look_rotation(Vec3(0, -1, 1)));
    moon.add_component<Light>(LightType::directional, Vec3(1, 0.5f, 0.25f), 2.0f);
    Object& lamp = engine.world().create("Lamp");
    lamp.transform().set_position(Vec3(1, 2, 3));
    lamp.add_component<Light>(LightType::point, Vec3(1), 1.0f).set_range(4.0f);
    Object& off = engine.world().create("Off");
    off.add_component<Light>(LightType::point).set_enabled(false);
    engine.step_frame();

    const LightSet& lights = renderer.last_frame().lights;
    ASSERT_TRUE(lights.has_directional);
    EXPECT_NEAR(glm::length(lights.direction - glm::normalize(Vec3(0, -1, 1))), 0.0f, 1e-5f)
        << "a directional light shines along its object's +z";
    // (1, 0.5, 0.25) times 2 is exact in floating point, so no tolerance is needed.
    EXPECT_EQ(lights.directional_colour, Vec3(2, 1, 0.5f)) << "colour times intensity";
    ASSERT_EQ(lights.point_count, 1u) << "the disabled lamp gives no light";
    EXPECT_EQ(lights.points[0].position, Vec3(1, 2, 3));
    EXPECT_EQ(lights.points[0].range, 4.0f);
}

TEST_F(WhatIsDrawn, CanvasesDrawThroughTheirCameraOrOverEverything) {
    engine.add_module<UiSystem>(std::make_unique<UiSystem>(engine));
    Canvas& overlay = ui::canvas(engine.world(), "Overlay");
    ui::image(overlay.object(), "Banner", ui::fill());
    Canvas& through_camera = ui::canvas(engine.world(), "Garage");
    ui::image(through_camera.object(), "Price", ui::fill());
    // Binding a camera moves this canvas out of the overlay list and into that camera's view; the
    // other canvas, left unbound, stays in the overlay.
    through_camera.set_render_camera(camera->object().ref());
    engine.step_frame();

    const RenderFrame& frame = renderer.last_frame();
    ASSERT_EQ(frame.overlay_ui.size(), 1u);
    EXPECT_EQ(frame.overlay_ui[0]->object->name(), "Banner");
    ASSERT_EQ(frame.views.at(0).ui.size(), 1u);
    EXPECT_EQ(frame.views.at(0).ui[0]->object->name(), "Price");

    // This was the scene's only camera, so from here on only the overlay list is read and no view
    // is asked for.
    camera->set_enabled(false);
    engine.step_frame();
    EXPECT_EQ(renderer.last_frame().overlay_ui.size(), 1u)
        << "a canvas bound to a camera that is off does not jump to the overlay";
}

}  // namespace
}  // namespace engine
