/*
 * Counts how often the sky has to be painted again as a camera moves, and checks how a painted
 * picture maps onto the view. The fixture keeps the last painted SkyPicture; after each frame it
 * works out the picture wanted for the current view and replaces the kept one only when that no
 * longer serves. Tests move the camera or change settings through frames() and compare the repaint
 * counter, which runs on through a test, so cases in a loop take its value first and check the
 * difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "render_fixture.h"

#include "engine/render/sky_picture.h"

namespace engine {
namespace {

/// A camera looking down at a point ahead, as the follow camera does, that the frames move;
/// counts the sky's repaints as the GL backend makes them.
class SkyRepaints : public testing::HeadlessRender {
protected:
    Object& camera = camera_at(Vec3(0.0f, 2.0f, -12.0f));
    // Starts as a default picture, which serves no view, so the first frame counts as a repaint.
    SkyPicture painted;
    int repaints = 0;

    SkyRepaints() { camera.transform().look_at(Vec3(0.0f, 0.8f, 0.0f)); }

    // The order matters: move first, then step, so that the view read from the last frame already
    // shows the move. After a repaint the new picture is the one later frames are measured
    // against.
    void frames(int count, const std::function<void(int)>& move) {
        for (int i = 0; i < count; ++i) {
            move(i);
            engine.step_frame(1.0 / 60.0);
            const CameraView& view = renderer.last_frame().views.at(0);
            const SkyPicture wanted = SkyPicture::of(renderer.settings(), view);
            if (!painted.serves(wanted, view)) {
                painted = wanted;
                ++repaints;
            }
        }
    }
};

TEST_F(SkyRepaints, ACameraCarriedAlongATurnBelowAPixelPaintsTheSkyOnce) {
    // Looking again every frame at a bike whose springs settle by a few micrometres, as the
    // follower does: turns of a millionth of a radian, a thousandth of a pixel.
    frames(600, [&](int i) {
        // Over 600 frames this carries the camera some 104 m along x. Position alone must not
        // count as a change, as only the direction of view matters to the sky.
        const Vec3 at(0.173f * static_cast<float>(i), 2.0f, -12.0f);
        camera.transform().set_position(at);
        camera.transform().look_at(at + Vec3(0.0f, -1.2f + 1e-5f * std::sin(static_cast<float>(i)), 12.0f));
    });
    EXPECT_EQ(repaints, 1) << "which way the pixels look has not changed as far as any picture shows";
}

TEST_F(SkyRepaints, TurnsWithinTheMarginsAreDrawnFromThePictureAndTurnsOutOfThemRepaintIt) {
    struct Case {
        const char* what;
        Vec3 degrees;  // pitch, yaw, roll, each spread over 60 frames
        int repaints;
    };
    const Case cases[] = {
        {"the follow camera tilting by three degrees", Vec3(3.0f, 0.0f, 0.0f), 0},
        {"a look a degree aside", Vec3(0.0f, 1.0f, 0.0f), 0},
        {"a roll of half a degree", Vec3(0.0f, 0.0f, 0.5f), 0},
        {"a tilt of six degrees", Vec3(6.0f, 0.0f, 0.0f), 1},
        {"a look three degrees aside", Vec3(0.0f, 3.0f, 0.0f), 1},
    };
    for (const Case& c : cases) {
        camera.transform().look_at(Vec3(0.0f, 0.8f, 0.0f));
        // One still frame lets a repaint called for by the turn back happen before the counter is
        // read.
        frames(1, [](int) {});
        const Quat start = camera.transform().rotation();
        const int before = repaints;
        frames(60, [&](int i) {
            // Runs from 1/60 to 1, so a tilt of six degrees moves 0.1 degrees a frame. It leaves
            // the first picture's margin once on the way, and the picture painted there serves the
            // rest.
            const float share = static_cast<float>(i + 1) / 60.0f;
            camera.transform().set_rotation(start * Quat(glm::radians(c.degrees * share)));
        });
        EXPECT_EQ(repaints - before, c.repaints) << c.what;
    }
}

TEST_F(SkyRepaints, ThePicturesPixelsLieOneForOneUnderTheViewsWhereItWasPainted) {
    frames(1, [](int) {});
    const CameraView& view = renderer.last_frame().views.at(0);
    // The surplus of the picture over the view, split evenly between two sides. It has to be even:
    // with an odd surplus the texel centres would lie half a pixel off and the checks below would
    // fail.
    const int side = (painted.width - view.rect.width) / 2;
    const int top = (painted.height - view.rect.height) / 2;
    EXPECT_GT(side, 0);
    EXPECT_GT(top, side) << "more room to tilt than to look aside";
    const Mat4 to_picture = painted.from_view(view);
    for (const Vec2 pixel : {Vec2(0.5f, 0.5f), Vec2(640.5f, 200.5f), Vec2(1279.5f, 719.5f)}) {
        // From pixels to the -1..1 range: 640.5 of 1280 becomes about 0.0008, just right of the
        // middle. The last step below goes back the same way in the picture's own size, so pixel
        // 0.5 should land on side + 0.5.
        const Vec2 ndc = 2.0f * pixel / Vec2(1280.0f, 720.0f) - 1.0f;
        const Vec4 clip = to_picture * Vec4(ndc, 1.0f, 1.0f);
        const Vec2 on_picture = (0.5f * Vec2(clip) / clip.w + 0.5f) * Vec2(painted.width, painted.height);
        EXPECT_NEAR(on_picture.x, pixel.x + static_cast<float>(side), 1e-3f) << "the middle of a texel, at x " << pixel.x;
        EXPECT_NEAR(on_picture.y, pixel.y + static_cast<float>(top), 1e-3f) << "the middle of a texel, at y " << pixel.y;
    }
}

TEST_F(SkyRepaints, WhatChangesThePictureRepaintsIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a turn of twenty degrees", [&] { camera.transform().set_rotation(camera.transform().rotation() * Quat(glm::radians(Vec3(0.0f, 20.0f, 0.0f)))); }},
        {"a wider lens", [&] { camera.get_component<Camera>()->set_field_of_view(61.0f); }},
        {"a bigger moon", [&] { renderer.settings().moon_radius_degrees += 0.1f; }},
        {"fainter stars", [&] { renderer.settings().stars *= 0.5f; }},
        {"another size", [&] { renderer.set_surface_size(1920, 1080); }},
    };
    frames(1, [](int) {});
    // The changes pile up: each case starts from the state and the picture the one before it left,
    // and nothing is reset between them.
    for (const Case& c : cases) {
        const int before = repaints;
        c.change();
        // Three frames, not one, so that a picture that failed to serve its own view would show up
        // as further repaints.
        frames(3, [](int) {});
        EXPECT_EQ(repaints, before + 1) << c.what << " repaints the sky once";
    }
}

}  // namespace
}  // namespace engine
