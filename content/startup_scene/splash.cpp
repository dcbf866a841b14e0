/*
 * Builds the waiting screen: a night sky with hills seen by a fixed camera, and over it a canvas
 * with the title, tagline, spinner and status line. The status text is set once from the caller's
 * string. The spinner is a ring of dot images whose pointers are handed, in order around the
 * circle, to the component that works on them.
 */
#include "content/startup_scene/splash.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "content/art_kit/night_world.h"
#include "content/startup_scene/splash_spinner.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 title_colour{0.96f, 0.85f, 0.55f, 1.0f};
const Vec4 tagline_colour{0.75f, 0.72f, 0.86f, 1.0f};
const Vec4 dot_colour{0.96f, 0.85f, 0.55f, 1.0f};
/// The fog of the riding scenes: the hills fade into the night behind it.
const Vec4 fog_colour{0.12f, 0.11f, 0.2f, 1.0f};

constexpr int spinner_dots = 12;
/// Canvas units on the 1920 x 1080 reference canvas.
constexpr float spinner_radius = 46.0f;
constexpr float dot_side = 16.0f;
// Measured from the middle of the canvas, so the ring hangs below the tagline at -10 and above the
// status line at -360.
constexpr Vec2 spinner_centre{0.0f, -250.0f};

void add_sky_camera(engine::Engine& engine) {
    add_night_sky(engine);
    // Hills from well left of the camera to well right of it, far enough to go dark in the fog.
    add_far_hills(engine, -70.0f, 6, HillFeet::in_view);
    engine::Object& view = engine.world().create("Main Camera");
    view.set_tag("MainCamera");
    view.transform().set_position(Vec3(0.0f, 4.0f, -12.0f));
    // Tilts the view up by about 7 degrees, a rise of 0.12 for 1 forward, to give the sky more of
    // the picture.
    view.transform().set_rotation(engine::look_rotation(Vec3(0.0f, 0.12f, 1.0f)));
    engine::Camera& camera = view.add_component<engine::Camera>();
    camera.set_field_of_view(55.0f);
    camera.set_clip_planes(0.3f, 400.0f);
    camera.set_depth_texture(true);
    camera.set_image_effect(engine::make_fog_material(fog_colour, 14.0f, 0.03f));
}

void add_spinner(engine::Object& canvas) {
    // The panel is a square of 92 units, twice the radius, so the dots' centres lie on a circle
    // touching its sides.
    engine::Object& ring = engine::ui::panel(canvas, "SplashSpinner",
                                             engine::ui::at({0.5f, 0.5f}, spinner_centre, Vec2(2.0f * spinner_radius)));
    auto& spinner = ring.add_component<SplashSpinner>();
    for (int i = 0; i < spinner_dots; ++i) {
        // Clockwise from the top, as a clock's hand goes.
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(i) / spinner_dots;
        // Sine goes to x and cosine to y, the reverse of the usual circle, which starts it at the
        // top and runs it clockwise: dot 0 is at (0, 46), dot 3 at (46, 0) and dot 6 at (0, -46).
        const Vec2 at(spinner_radius * static_cast<float>(std::sin(angle)),
                      spinner_radius * static_cast<float>(std::cos(angle)));
        // The order of this list is the order around the ring. The pointers refer to images under
        // the same panel as the spinner, so the dots must not be removed on their own while it is
        // in use.
        spinner.dots.push_back(
            &engine::ui::image(ring, fmt::format("SplashDot{}", i), engine::ui::at({0.5f, 0.5f}, at, Vec2(dot_side)),
                               {}, dot_colour));
    }
}

}  // namespace

void add_splash(engine::Engine& engine, const std::string& status) {
    add_sky_camera(engine);
    engine::Object& canvas = engine::ui::canvas(engine.world(), "Splash Canvas").object();
    engine::ui::text(canvas, "SplashTitle", engine::ui::at({0.5f, 0.5f}, {0.0f, 120.0f}, {1600.0f, 220.0f}),
                     "NOCTURNE", 190.0f)
        .set_colour(title_colour);
    engine::ui::text(canvas, "SplashTagline", engine::ui::at({0.5f, 0.5f}, {0.0f, -10.0f}, {1600.0f, 80.0f}),
                     "Stunt riding after dark", 52.0f)
        .set_colour(tagline_colour);
    // Needs the canvas as its parent, and its offsets count from that canvas's centre.
    add_spinner(canvas);
    engine::ui::text(canvas, "SplashStatus", engine::ui::at({0.5f, 0.5f}, {0.0f, -360.0f}, {1600.0f, 70.0f}), status,
                     40.0f)
        .set_colour(tagline_colour);
}

}  // namespace content
