/*
 * Assembles the night test scene and registers its builder with the engine's scene list. Building
 * sets the renderer's sky and ambient light, then creates the camera, moonlight, world parts,
 * effects, UI and music in the engine's world. The quit callback travels from the registration
 * through the builder into the camera's controls, which call it on the back key.
 */
#include "content/scenes/demo_scene.h"

#include "content/art_kit/painted_textures.h"
#include "content/art_kit/prop.h"
#include "content/scenes/demo_behaviours.h"
#include "content/scenes/demo_parts.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

// The riding line runs along z = 0; the camera sits this far in front of it.
constexpr float camera_distance = 16.0f;

void set_the_night(engine::Renderer& renderer) {
    engine::RenderSettings& night = renderer.settings();
    night.ambient_sky = Vec3(0.2f, 0.22f, 0.36f);
    night.ambient_ground = Vec3(0.08f, 0.06f, 0.08f);
    night.sky_top = Vec3(0.015f, 0.02f, 0.07f);
    night.sky_horizon = Vec3(0.17f, 0.12f, 0.26f);
    night.stars = 0.9f;
    // Upper right of the side view, clear of the title.
    night.moon_direction = Vec3(0.3f, 0.3f, 1.0f);
    night.moon_radius_degrees = 1.9f;
}

void add_camera(engine::Engine& engine, const DemoSceneHooks& hooks) {
    engine::Object& rig = engine.world().create("Main Camera");
    rig.set_tag("MainCamera");
    // The position is set before look_at, because the aim is worked out from where the rig stands.
    // It looks down slightly, dropping 0.8 m over 16 m, about 3 degrees.
    rig.transform().set_position(Vec3(0.0f, 3.0f, -camera_distance));
    rig.transform().look_at(Vec3(0.0f, 2.2f, 0.0f));
    engine::Camera& camera = rig.add_component<engine::Camera>();
    camera.set_field_of_view(50.0f);
    camera.set_clip_planes(0.3f, 400.0f);
    camera.set_depth_texture(true);
    camera.set_image_effect(engine::make_fog_material(Vec4(0.12f, 0.11f, 0.2f, 1.0f), 10.0f, 0.035f));
    rig.add_component<engine::AudioListener>();
    DemoCameraRig& controls = rig.add_component<DemoCameraRig>();
    // Copies the callback, so the rig doesn't depend on the lifetime of hooks. An empty one is
    // allowed: the rig tests it before calling.
    controls.quit = hooks.quit;
}

void add_lights(engine::Engine& engine) {
    // Moonlight from behind the camera's left shoulder, so the faces the camera sees are lit.
    engine::Object& moon = engine.world().create("Moonlight");
    // The vector is the way the light travels: to the right, down and away from the camera.
    moon.transform().set_rotation(engine::look_rotation(Vec3(0.4f, -0.6f, 0.7f)));
    moon.add_component<engine::Light>(engine::LightType::directional, Vec3(0.55f, 0.62f, 0.85f), 1.25f);
}

void add_music(engine::Engine& engine) {
    engine::AudioSourceSettings music;
    music.clip = "music_menu";
    music.loop = true;
    music.play_on_start = true;
    music.volume = 0.6f;
    engine.world().create("Music").add_component<engine::AudioSource>(music);
}

}  // namespace

void build_demo_scene(engine::Engine& engine, const DemoSceneHooks& hooks) {
    // The night settings are skipped when the engine has no renderer module, while the rest of the
    // scene is still built.
    if (engine::Renderer* renderer = engine.module<engine::Renderer>()) set_the_night(*renderer);
    add_camera(engine, hooks);
    add_lights(engine);
    add_ground_and_hills(engine);
    add_track(engine);
    add_graveyard(engine);
    add_effects(engine);
    add_demo_ui(engine);
    add_music(engine);
}

// The builder lambda owns the hooks, so the caller's may go away once this returns, and running
// the builder again still finds them.
void register_demo_scene(engine::Scenes& scenes, DemoSceneHooks hooks) {
    scenes.add(std::string(demo_scene_name), demo_scene_build_index,
               [hooks = std::move(hooks)](engine::Engine& engine) { build_demo_scene(engine, hooks); });
}

}  // namespace content
