// The night around the garage's stand, its two cameras and the bike models.
#include <string>

#include "content/art_kit/graveyard_props.h"
#include "content/art_kit/night_world.h"
#include "content/art_kit/painted_textures.h"
#include "content/art_kit/track_pieces.h"
#include "content/bikes/bike_def.h"
#include "content/bikes/bike_looks.h"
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
    // Starts inactive, so the scene opens on the bike camera; the garage keeps the reference
    // through which this one can be switched on.
    ui.set_active(false);
    garage.UIRendererCamera = ui;
    // The listener has an object of its own, so switching either camera off does not take it
    // along.
    engine.world().create("Listener").add_component<engine::AudioListener>();
}

// Every prop stands at a positive z, beyond the stand as seen from the cameras at z -5.4, so none
// comes between them and the bike.
void add_surroundings(engine::Engine& engine) {
    add_night_sky(engine);
    add_far_hills(engine, -60.0f, 5, HillFeet::hidden_by_the_grounds);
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

void add_stand(engine::Engine& engine, game::PurchasingSelection& garage) {
    engine::Object& plinth = engine.world().create("Stand");
    // The slab is 0.2 high and centred at 0.1, so it rests on y 0 with its top at 0.2, the height
    // the models are lifted to below. Change these figures together.
    add_look(plinth, engine::cylinder_mesh(1.3f, 0.2f, 48), engine::make_material(Vec4(0.3f, 0.3f, 0.34f, 1.0f)),
             Vec3(0.0f, 0.1f, 0.0f));
    engine::Object& lamp = engine.world().create("StandLight");
    lamp.transform().set_position(Vec3(0.0f, 3.0f, -1.5f));
    lamp.add_component<engine::Light>(engine::LightType::point, Vec3(1.0f, 0.8f, 0.55f), 2.2f).set_range(8.0f);

    // The models are built under this object and the plinth is not, so the bikes turn while the
    // plinth stays still.
    engine::Object& turning = engine.world().create("BallParent");
    turning.add_component<GarageTurntable>();
    garage.BallParent = turning;
    // Emptied first so that an index into Balls equals the bike number the loop appends it under.
    garage.Balls.clear();
    for (int bike = 0; bike < garage_bike_count; ++bike) {
        // The bike as it rides, every part at rest, lifted onto the plinth.
        engine::Object& model = build_bike_model(engine, bike_def(bike), turning);
        model.transform().set_local_position(Vec3(0.0f, 0.2f, 0.0f));
        // Shows just the selected bike: with BikeMaterialNumber at 1, models 0 and 2 start hidden.
        // A number outside the loop's range would leave the stand empty.
        model.set_active(bike == garage.BikeMaterialNumber);
        garage.Balls.emplace_back(model);
    }
}

}  // namespace

// Scaling by the frame's duration keeps the speed independent of the frame rate: at 24 degrees a
// second, a 1/60 s step turns 0.4 degrees and a full turn takes 15 seconds.
void GarageTurntable::on_frame_step() {
    transform().rotate(Vec3(0.0f, degrees_per_second * static_cast<float>(engine().clock().delta_time()), 0.0f),
                       engine::Space::world);
}

// The garage's BikeMaterialNumber must be set before this call, as it is read once here to choose
// the model that starts visible.
void add_garage_stand(engine::Engine& engine, game::PurchasingSelection& garage) {
    add_cameras(engine, garage);
    add_surroundings(engine);
    add_stand(engine, garage);
}

}  // namespace content
