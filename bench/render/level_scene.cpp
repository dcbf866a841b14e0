/*
 * Fills an engine's world with a fixed, repeatable side-on scene and moves a camera along it. The
 * track, the lights with a particle spray, and the interface are built first, then the camera,
 * whose object is returned for the caller to pass to ride_camera each frame. Nothing is random, so
 * runs draw the same pieces in the same places.
 */
#include "bench/render/level_scene.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace bench {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int mesh_count = 300;
constexpr float track_length = 300.0f;  // metres
constexpr float ride_speed = 12.0f;     // metres per second

void build_track(engine::Engine& engine) {
    // Shapes and materials are paired by index, so both lists need eight entries to match the i %
    // 8 below. The 300 pieces share these handles.
    const engine::MeshHandle shapes[] = {engine::box_mesh(Vec3(6, 1, 4)),      engine::wedge_mesh(Vec3(5, 1.5f, 4)),
                                         engine::box_mesh(Vec3(1.2f)),         engine::cone_mesh(0.25f, 0.9f, 16),
                                         engine::sphere_mesh(0.35f),           engine::cylinder_mesh(0.45f, 1.1f),
                                         engine::cylinder_mesh(0.25f, 6.0f, 12), engine::torus_mesh(0.7f, 0.25f)};
    const engine::MaterialHandle materials[] = {
        engine::make_material(Vec4(0.45f, 0.38f, 0.33f, 1)), engine::make_material(Vec4(0.55f, 0.52f, 0.5f, 1)),
        engine::make_material(Vec4(0.55f, 0.36f, 0.2f, 1)),  engine::make_material(Vec4(0.62f, 0.64f, 0.7f, 1)),
        engine::make_material(Vec4(0.35f, 0.05f, 0.05f, 1)), engine::make_material(Vec4(0.5f, 0.25f, 0.14f, 1)),
        engine::make_material(Vec4(0.18f, 0.14f, 0.13f, 1)), engine::make_material(Vec4(0.12f, 0.12f, 0.13f, 1))};
    for (int i = 0; i < mesh_count; ++i) {
        const int kind = i % 8;
        // The product is taken in float before the division, so nothing is cut to a whole number.
        // With 300 pieces on 300 metres, piece i stands at about x = i.
        const float x = track_length * static_cast<float>(i) / mesh_count;
        // Pieces of the riding line at z = 0, scenery behind it.
        const float z = kind < 6 ? 0.0f : 6.0f + static_cast<float>(i % 3) * 2.0f;
        // Kind 6 is raised by half its 6.0 length and kind 0 lowered by half its height of 1; the
        // rest share 0.5.
        const float y = kind == 6 ? 3.0f : (kind == 0 ? -0.5f : 0.5f);
        engine::Object& piece = engine.world().create("Piece " + std::to_string(i));
        piece.transform().set_position(Vec3(x, y, z));
        piece.add_component<engine::MeshRenderer>(shapes[kind], materials[kind]);
    }
}

void build_lights(engine::Engine& engine) {
    engine::Object& moon = engine.world().create("Moonlight");
    // The light points down, along the track and away from the camera, which looks from negative
    // z.
    moon.transform().set_rotation(engine::look_rotation(Vec3(0.4f, -0.6f, 0.7f)));
    moon.add_component<engine::Light>(engine::LightType::directional, Vec3(0.6f, 0.65f, 0.85f), 1.2f);
    for (int i = 0; i < 4; ++i) {
        engine::Object& lamp = engine.world().create("Lamp");
        // Lamps stand at x = 20, 90, 160 and 230. With a range of 9 their pools of light never
        // overlap, so a riding camera meets them one at a time.
        lamp.transform().set_position(Vec3(20.0f + 70.0f * static_cast<float>(i), 3.0f, 2.0f));
        lamp.add_component<engine::Light>(engine::LightType::point, Vec3(1.0f, 0.7f, 0.4f), 1.5f).set_range(9.0f);
    }
    engine::ParticleSettings dirt;
    dirt.rate = 60.0f;
    // At 60 particles a second, living 0.8 seconds at the longest, about 48 are alive at most, and
    // the count settles within a second.
    dirt.lifetime = Vec2(0.4f, 0.8f);
    dirt.gravity = 1.0f;
    dirt.additive = false;
    dirt.start_colour = Vec4(0.4f, 0.3f, 0.2f, 1.0f);
    engine.world().create("Dirt").add_component<engine::ParticleSystem>(dirt);
}

void build_ui(engine::Engine& engine) {
    engine::Object& root = engine::ui::canvas(engine.world(), "Canvas").object();
    engine::ui::text(root, "Timer", engine::ui::at({0.5f, 1}, {0, -60}, {300, 80}), "04:37", 64.0f);
    engine::ui::text(root, "Coins", engine::ui::at({1, 1}, {-200, -60}, {300, 60}), "Coins: 12,450", 40.0f);
    engine::ui::text(root, "Lives", engine::ui::at({0, 1}, {200, -60}, {300, 60}), "Tries: 3", 40.0f);
    engine::ui::slider(root, "Progress", engine::ui::at({0.5f, 1}, {0, -130}, {800, 24}), 0, 1, 0.4f);
    const char* buttons[] = {"Throttle", "Brake", "Lean Back", "Lean Forward", "Pause"};
    for (int i = 0; i < 5; ++i) {
        // Centres run 150, 410, 670, 930 and 1190; at 220 wide, that leaves gaps of 40. The colour
        // is set through the Image on the button's own object, which must be there, as the pointer
        // is used unchecked.
        engine::ui::button(root, buttons[i], engine::ui::at({0, 0}, {150.0f + 260.0f * static_cast<float>(i), 120}, {220, 160}),
                           {}, buttons[i])
            .object()
            .get_component<engine::Image>()
            ->set_colour(Vec4(0.9f, 0.5f, 0.1f, 0.8f));
    }
}

}  // namespace

engine::Object& build_level_scene(engine::Engine& engine) {
    engine::World::BuildScope scope(engine.world());
    build_track(engine);
    build_lights(engine);
    build_ui(engine);
    engine::Object& eye = engine.world().create("Main Camera");
    eye.transform().set_position(Vec3(0.0f, 3.0f, -16.0f));
    eye.transform().look_at(Vec3(0.0f, 2.2f, 0.0f));
    engine::Camera& camera = eye.add_component<engine::Camera>();
    camera.set_field_of_view(50.0f);
    // The far plane lies beyond the whole 300 metre track, and also reaches it from a camera
    // pulled back to z = -250.
    camera.set_clip_planes(0.3f, 400.0f);
    camera.set_depth_texture(true);
    camera.set_image_effect(engine::make_fog_material(Vec4(0.12f, 0.11f, 0.2f, 1.0f), 10.0f, 0.035f));
    return eye;
}

// Changes x alone, keeping height, depth and aim. At 1/60 second a frame moves 0.2 metres, and
// fmod carries what is left past the end: 299.9 becomes 300.1, then 0.1. A full lap takes 25
// seconds, or 1500 such frames.
void ride_camera(engine::Object& camera, double seconds) {
    Vec3 position = camera.transform().position();
    position.x = std::fmod(position.x + ride_speed * static_cast<float>(seconds), track_length);
    camera.transform().set_position(position);
}

}  // namespace bench
