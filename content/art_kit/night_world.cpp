#include "content/art_kit/night_world.h"

#include "content/art_kit/prop.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace content {

using engine::Vec3;
using engine::Vec4;

void add_night_sky(engine::Engine& engine, engine::Object* parent) {
    if (engine::Renderer* renderer = engine.module<engine::Renderer>()) {
        engine::RenderSettings& night = renderer->settings();
        night.ambient_sky = Vec3(0.22f, 0.24f, 0.38f);
        night.ambient_ground = Vec3(0.08f, 0.06f, 0.08f);
        night.sky_top = Vec3(0.015f, 0.02f, 0.07f);
        night.sky_horizon = Vec3(0.17f, 0.12f, 0.26f);
        night.stars = 0.9f;
        // Just under the top edge of the follow camera's view (it looks 27° down with a 55° field),
        // so the moon stays in the picture all through the ride.
        night.moon_direction = Vec3(0.25f, -0.02f, 1.0f);
    }
    engine::Object& moon = engine.world().create("Moonlight", parent);
    moon.transform().set_rotation(engine::look_rotation(Vec3(0.4f, -0.6f, 0.7f)));
    moon.add_component<engine::Light>(engine::LightType::directional, Vec3(0.6f, 0.66f, 0.9f), 1.1f);
}

void add_far_hills(engine::Engine& engine, float first_x, int count, HillFeet feet, engine::Object* parent) {
    const engine::MaterialHandle hill = engine::make_material(Vec4(0.16f, 0.2f, 0.2f, 1.0f));
    // Their lower halves lie 0.6 radii and more under the ground, where nothing shows them. On the
    // grounds they start 0.8 up the dome, 0.04 radii under the grounds' top, ringed as finely as before.
    const engine::MeshHandle dome = feet == HillFeet::hidden_by_the_grounds ? engine::dome_mesh(1.0f, 32, 4, 0.8f)
                                                                           : engine::dome_mesh(1.0f, 32, 8);
    for (int i = 0; i < count; ++i) {
        const float radius = 18.0f + 9.0f * static_cast<float>((i * 7) % 4);
        // Low domes, their tops a few metres up, so they line the horizon under the moon.
        const Vec3 at(first_x + 28.0f * static_cast<float>(i), -radius * 0.6f, 60.0f + 6.0f * static_cast<float>(i % 3));
        engine::Object& object = prop(engine, "Hill", dome, hill, at, Vec3(0.0f), parent);
        object.transform().set_local_scale(Vec3(radius * 1.6f, radius * 0.7f, radius));
    }
}

}  // namespace content
