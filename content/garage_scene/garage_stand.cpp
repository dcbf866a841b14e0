// The night around the garage's stand, its two cameras and the bike models.
#include <string>

#include "content/art_kit/graveyard_props.h"
#include "content/art_kit/night_world.h"
#include "content/art_kit/painted_textures.h"
#include "content/art_kit/track_pieces.h"
#include "content/bikes/bike_def.h"
#include "content/bikes/part_builder.h"
#include "content/garage_scene/garage_scene.h"
#include "content/garage_scene/garage_turntable.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/garage/purchasing_selection.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

const Vec4 night_colour{0.05f, 0.05f, 0.11f, 1.0f};

engine::Object& add_camera(engine::Engine& engine, const char* name, float depth) {
    engine::Object& view = engine.world().create(name);
    view.transform().set_position(Vec3(0.0f, 1.3f, -5.4f));
    view.transform().look_at(Vec3(0.0f, 0.55f, 0.0f));
    engine::Camera& camera = view.add_component<engine::Camera>();
    camera.set_field_of_view(45.0f);
    camera.set_clip_planes(0.3f, 300.0f);
    camera.set_depth(depth);
    return view;
}

void add_cameras(engine::Engine& engine, game::PurchasingSelection& garage) {
    engine::Object& bikes = add_camera(engine, "BallRendererCamera", 0.0f);
    bikes.set_tag("MainCamera");
    engine::Camera& bike_camera = *bikes.get_component<engine::Camera>();
    bike_camera.set_depth_texture(true);
    bike_camera.set_image_effect(engine::make_fog_material(Vec4(0.12f, 0.11f, 0.2f, 1.0f), 10.0f, 0.04f));
    garage.BallRendererCamera = bikes;
    // The pop-ups' camera sees no world at all: the night colour and the UI.
    engine::Object& ui = add_camera(engine, "UIRendererCamera", 1.0f);
    engine::Camera& ui_camera = *ui.get_component<engine::Camera>();
    ui_camera.set_clear(engine::CameraClear::solid_colour);
    ui_camera.set_background_colour(night_colour);
    ui_camera.set_culling_mask(0);
    ui.set_active(false);
    garage.UIRendererCamera = ui;
    engine.world().create("Listener").add_component<engine::AudioListener>();
}

void add_surroundings(engine::Engine& engine) {
    add_night_sky(engine);
    add_far_hills(engine, -60.0f, 5);
    engine::Object& yard = engine.world().create("Graveyard");
    TrackBuilder yard_ground(engine, night_track_looks(), &yard);
    yard_ground.ground(-30.0f, 30.0f);
    yard_ground.grounds(-30.0f, 30.0f);
    const GraveyardKit kit = graveyard_kit();
    gravestone(engine, kit, Vec3(-3.4f, grounds_top, 3.0f), 5.0f, &yard);
    gravestone(engine, kit, Vec3(3.6f, grounds_top, 3.4f), -4.0f, &yard);
    stone_cross(engine, kit, Vec3(-1.4f, grounds_top, 5.0f), -3.0f, &yard);
    dead_tree(engine, kit, Vec3(5.5f, grounds_top, 7.0f), -5.0f, &yard);
    lamp_post(engine, kit, Vec3(-4.4f, grounds_top, 2.2f), kit.lantern_lit, &yard);
    lamp_post(engine, kit, Vec3(4.4f, grounds_top, 2.2f), kit.lantern_lit, &yard);
}

/// A bike as the garage shows it: its frame, wheels and forks in the bike's paint and sizes, no physics.
engine::Object& add_bike_model(engine::Engine& engine, engine::Object& stand, const BikeDef& def) {
    engine::Object& model = engine.world().create(def.name, &stand);
    model.transform().set_local_position(Vec3(0.0f, 0.2f, 0.0f));
    const engine::MaterialHandle paint = engine::make_material(def.paint);
    const engine::MaterialHandle tyre = engine::make_material(Vec4(0.06f, 0.06f, 0.07f, 1.0f));
    const engine::MaterialHandle metal = engine::make_material(Vec4(0.62f, 0.64f, 0.68f, 1.0f));
    const engine::MaterialHandle seat = engine::make_material(Vec4(0.12f, 0.10f, 0.09f, 1.0f));
    const Vec3 centre = def.chassis_centre;
    add_look(model, engine::box_mesh(def.chassis_size * Vec3(0.8f, 0.7f, 0.8f)), paint, centre);
    add_look(model, engine::box_mesh(Vec3(0.5f, 0.22f, 0.36f)), paint, centre + Vec3(0.2f, 0.22f, 0.0f));
    add_look(model, engine::box_mesh(Vec3(0.55f, 0.08f, 0.3f)), seat, centre + Vec3(-0.3f, 0.2f, 0.0f));
    const Vec3 rear(-def.wheel_base * 0.5f, def.rear_wheel.radius, 0.0f);
    const Vec3 front(def.wheel_base * 0.5f, def.front_wheel.radius, 0.0f);
    const engine::Quat side = glm::angleAxis(engine::pi / 2.0f, Vec3(1, 0, 0));
    for (const auto& [at, wheel] : {std::pair{rear, def.rear_wheel}, std::pair{front, def.front_wheel}}) {
        add_look(model, engine::torus_mesh(wheel.radius - 0.06f, 0.06f), tyre, at);
        add_look(model, engine::cylinder_mesh(wheel.radius * 0.35f, wheel.width * 0.7f), metal, at, side);
    }
    const Vec3 fork_top = centre + Vec3(0.45f, 0.15f, 0.0f);
    add_look(model, engine::box_mesh(Vec3(0.07f, glm::length(fork_top - front), 0.1f)), metal,
             (fork_top + front) * 0.5f, along(front, fork_top));
    const Vec3 arm_end = centre + Vec3(-0.1f, -0.25f, 0.0f);
    add_look(model, engine::box_mesh(Vec3(0.08f, glm::length(arm_end - rear), 0.12f)), metal, (arm_end + rear) * 0.5f,
             along(rear, arm_end));
    return model;
}

void add_stand(engine::Engine& engine, game::PurchasingSelection& garage) {
    engine::Object& plinth = engine.world().create("Stand");
    add_look(plinth, engine::cylinder_mesh(1.3f, 0.2f, 48), engine::make_material(Vec4(0.3f, 0.3f, 0.34f, 1.0f)),
             Vec3(0.0f, 0.1f, 0.0f));
    engine::Object& lamp = engine.world().create("StandLight");
    lamp.transform().set_position(Vec3(0.0f, 3.0f, -1.5f));
    lamp.add_component<engine::Light>(engine::LightType::point, Vec3(1.0f, 0.8f, 0.55f), 2.2f).set_range(8.0f);

    engine::Object& turning = engine.world().create("BallParent");
    turning.add_component<GarageTurntable>();
    garage.BallParent = turning;
    garage.Balls.clear();
    for (int bike = 0; bike < garage_bike_count; ++bike) {
        engine::Object& model = add_bike_model(engine, turning, bike_def(bike));
        model.set_active(bike == garage.BikeMaterialNumber);
        garage.Balls.emplace_back(model);
    }
}

}  // namespace

void GarageTurntable::on_frame_step() {
    transform().rotate(Vec3(0.0f, degrees_per_second * static_cast<float>(engine().clock().delta_time()), 0.0f),
                       engine::Space::world);
}

void add_garage_stand(engine::Engine& engine, game::PurchasingSelection& garage) {
    add_cameras(engine, garage);
    add_surroundings(engine);
    add_stand(engine, garage);
}

}  // namespace content
