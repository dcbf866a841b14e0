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
    SkyPicture painted;
    int repaints = 0;

    SkyRepaints() { camera.transform().look_at(Vec3(0.0f, 0.8f, 0.0f)); }

    void frames(int count, const std::function<void(int)>& move) {
        for (int i = 0; i < count; ++i) {
            move(i);
            engine.step_frame(1.0 / 60.0);
            const SkyPicture picture = SkyPicture::of(renderer.settings(), renderer.last_frame().views.at(0));
            if (!picture.looks_like(painted)) {
                painted = picture;
                ++repaints;
            }
        }
    }
};

TEST_F(SkyRepaints, ACameraCarriedAlongATurnBelowAPixelPaintsTheSkyOnce) {
    // Looking again every frame at a bike whose springs settle by a few micrometres, as the
    // follower does: turns of a millionth of a radian, a thousandth of a pixel.
    frames(600, [&](int i) {
        const Vec3 at(0.173f * static_cast<float>(i), 2.0f, -12.0f);
        camera.transform().set_position(at);
        camera.transform().look_at(at + Vec3(0.0f, -1.2f + 1e-5f * std::sin(static_cast<float>(i)), 12.0f));
    });
    EXPECT_EQ(repaints, 1) << "which way the pixels look has not changed as far as any picture shows";
}

TEST_F(SkyRepaints, WhatChangesThePictureRepaintsIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a turn of a twentieth of a degree", [&] { camera.transform().set_rotation(camera.transform().rotation() * Quat(glm::radians(Vec3(0.0f, 0.05f, 0.0f)))); }},
        {"a wider lens", [&] { camera.get_component<Camera>()->set_field_of_view(61.0f); }},
        {"a bigger moon", [&] { renderer.settings().moon_radius_degrees += 0.1f; }},
        {"fainter stars", [&] { renderer.settings().stars *= 0.5f; }},
        {"another size", [&] { renderer.set_surface_size(1920, 1080); }},
    };
    frames(1, [](int) {});
    for (const Case& c : cases) {
        const int before = repaints;
        c.change();
        frames(3, [](int) {});
        EXPECT_EQ(repaints, before + 1) << c.what << " repaints the sky once";
    }
}

}  // namespace
}  // namespace engine
