/*
 * Adds the test scene's moving lights and particles: a campfire, timed fireworks, a lantern's
 * light and a glowing wisp. Emitters are described by a settings struct filled first and then
 * handed to a particle component on a placed object. The objects named "Fireworks" and "Lantern
 * Light" are also looked up by name from the scene's UI buttons, so those names tie the two
 * together.
 */
#include "content/art_kit/prop.h"
#include "content/scenes/demo_parts.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

engine::Object& lamp(engine::Engine& engine, std::string name, const Vec3& position, const Vec3& colour,
                     float intensity, float range) {
    engine::Object& object = engine.world().create(std::move(name));
    object.transform().set_position(position);
    engine::Light& light = object.add_component<engine::Light>(engine::LightType::point, colour, intensity);
    light.set_range(range);
    return object;
}

void add_campfire(engine::Engine& engine) {
    const engine::MaterialHandle log = engine::make_material(Vec4(0.3f, 0.18f, 0.1f, 1.0f));
    const engine::MeshHandle log_mesh = engine::cylinder_mesh(0.12f, 1.2f, 10);
    prop(engine, "Log", log_mesh, log, Vec3(-8.2f, 0.12f, 2.2f), Vec3(90.0f, 0.0f, 30.0f));
    // Same spot and mesh as the first log, turned the other way, so the two cross over each other.
    prop(engine, "Log", log_mesh, log, Vec3(-8.2f, 0.12f, 2.2f), Vec3(90.0f, 0.0f, -30.0f));
    lamp(engine, "Fire Light", Vec3(-8.2f, 0.9f, 1.8f), Vec3(1.0f, 0.55f, 0.2f), 2.2f, 7.0f);

    engine::ParticleSettings embers;
    embers.rate = 40.0f;
    embers.lifetime = Vec2(0.8f, 1.6f);
    embers.speed = Vec2(1.0f, 2.2f);
    embers.size = Vec2(0.12f, 0.28f);
    embers.end_size_factor = 0.3f;
    embers.start_colour = Vec4(1.0f, 0.7f, 0.25f, 1.0f);
    embers.end_colour = Vec4(0.9f, 0.15f, 0.02f, 0.0f);
    embers.cone_angle = 18.0f;
    embers.radius = 0.25f;
    embers.gravity = -0.05f;
    embers.seed = 7;
    engine::Object& fire = engine.world().create("Embers");
    fire.transform().set_position(Vec3(-8.2f, 0.25f, 2.2f));
    // Emit along +z turned to point up.
    fire.transform().set_rotation(engine::look_rotation(Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f)));
    fire.add_component<engine::ParticleSystem>(embers);
}

void add_fireworks(engine::Engine& engine) {
    engine::ParticleSettings burst;
    burst.duration = 2.5f;
    // With no steady rate, particles come from the timed bursts below and from the UI button's
    // calls to emit_at.
    burst.rate = 0.0f;
    burst.bursts = {{0.1f, 90}, {1.3f, 70}};
    burst.lifetime = Vec2(1.2f, 1.8f);
    burst.speed = Vec2(3.0f, 5.5f);
    burst.size = Vec2(0.3f, 0.45f);
    burst.end_size_factor = 0.4f;
    burst.start_colour = Vec4(1.0f, 0.9f, 0.55f, 1.0f);
    burst.end_colour = Vec4(0.9f, 0.2f, 0.6f, 0.0f);
    burst.cone_angle = 180.0f;
    burst.gravity = 0.25f;
    burst.drag = 0.9f;
    // Leaves room for clicks on top of the timed bursts: 90 + 70 particles, plus 120 for one
    // click, makes 280.
    burst.max_particles = 400;
    burst.seed = 11;
    engine::Object& fireworks = engine.world().create("Fireworks");
    fireworks.transform().set_position(Vec3(-4.0f, 8.5f, 8.0f));
    fireworks.add_component<engine::ParticleSystem>(burst);
}

}  // namespace

void add_effects(engine::Engine& engine) {
    add_campfire(engine);
    add_fireworks(engine);
    // Stands at the lamp post's x, half a metre nearer the camera. The lantern button sets 1.6
    // again on release, so a new intensity here has to be changed there too.
    lamp(engine, "Lantern Light", Vec3(-2.5f, 3.8f, 2.0f), Vec3(1.0f, 0.75f, 0.4f), 1.6f, 9.0f);
    // A ghost's green glow among the graves.
    prop(engine, "Wisp", engine::sphere_mesh(0.18f),
         engine::make_material(Vec4(0.6f, 1.0f, 0.7f, 1.0f), engine::ShaderKind::unlit), Vec3(4.5f, 1.6f, 5.2f));
    // Sits 0.4 m nearer the camera than the wisp, so it lights things from the viewer's side.
    lamp(engine, "Wisp Light", Vec3(4.5f, 1.6f, 4.8f), Vec3(0.35f, 1.0f, 0.5f), 1.4f, 6.0f);
}

}  // namespace content
