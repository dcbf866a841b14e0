/*
 * Builds a standalone course for riding the bike, with a following camera, on-screen controls and
 * a way to start over. The riding buttons write the motorcycle controller's static flags directly,
 * so they need no link to a particular bike and go on working when it is replaced. A small
 * behaviour owns that replacement: it puts down the first bike when the scene starts and swaps it
 * for a new one on Enter.
 */
#include "content/scenes/test_track.h"

#include "content/art_kit/graveyard_backdrop.h"
#include "content/art_kit/graveyard_props.h"
#include "content/art_kit/night_world.h"
#include "content/art_kit/prop.h"
#include "content/art_kit/track_pieces.h"
#include "content/bikes/bike_builder.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/bike/motorcycle_controller.h"
#include "game/bike/smooth_follow.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using game::Motorcycle_Controller;

/// Enter puts a fresh bike at the start, so a crash on the test track is not the end of the ride.
class TestTrackRestart : public engine::Behaviour {
public:
    // The bike now on the track, empty until the first one is placed.
    engine::ObjectRef bike;

    void on_start() override { place_bike(); }
    void on_frame_step() override {
        const engine::Input* input = engine().module<engine::Input>();
        if (input && input->key_pressed(engine::Key::enter)) place_bike();
    }

private:
    // Serves both the first start, when there is no old bike to remove, and each restart. The
    // control flags are static and would outlast the destroyed bike, so they are cleared before
    // the new one appears; otherwise it could set off with the gas or brake still on.
    void place_bike() {
        if (engine::Object* old = bike.get()) world().destroy(*old);
        Motorcycle_Controller::isForward = Motorcycle_Controller::isBrake = false;
        Motorcycle_Controller::isWheelUp = Motorcycle_Controller::isWheelDown = false;
        bike = bike_template(0).instantiate(engine(), Vec3(test_track_start_x, 0.0f, 0.0f));
    }
};

void add_follow_camera(engine::Engine& engine) {
    engine::Object& rig = engine.world().create("Main Camera");
    rig.set_tag("MainCamera");
    // Sets the opening view, 5 m up and 10 m to the side of the bike's start, before the follow
    // component is attached.
    rig.transform().set_position(Vec3(test_track_start_x, 5.0f, -10.0f));
    rig.transform().look_at(Vec3(test_track_start_x, 0.8f, 0.0f));
    engine::Camera& camera = rig.add_component<engine::Camera>();
    camera.set_field_of_view(55.0f);
    camera.set_clip_planes(0.3f, 400.0f);
    camera.set_depth_texture(true);
    camera.set_image_effect(engine::make_fog_material(Vec4(0.12f, 0.11f, 0.2f, 1.0f), 14.0f, 0.03f));
    rig.add_component<engine::AudioListener>();
    rig.add_component<game::SmoothFollow>();
}


// Pieces are given by where they begin along x, their length and their height, so neighbours join
// when one's start plus length equals the next one's start. The table top runs 40 + 7 = 47, 47 + 8
// = 55 and ends at 62.
void add_course(engine::Engine& engine) {
    TrackBuilder track(engine, night_track_looks());
    track.ground(-40.0f, 300.0f);
    track.grounds(-70.0f, 330.0f);
    // A table top: up, across, down.
    track.ramp_up(40.0f, 7.0f, 1.6f);
    track.block(47.0f, 8.0f, 1.6f);
    track.ramp_down(55.0f, 7.0f, 1.6f);
    // A gap jump: a kicker, 10 m of air, a long landing.
    track.ramp_up(90.0f, 6.0f, 2.0f);
    // The kicker ends at 90 + 6 = 96, so starting the landing at 106 leaves the 10 m gap. Moving
    // either one changes the jump.
    track.ramp_down(106.0f, 12.0f, 2.0f);
    // Small steps that need a little lift.
    for (int step = 0; step < 4; ++step) track.block(140.0f + 3.0f * static_cast<float>(step), 1.5f, 0.25f);
    // A steep climb onto a plateau and a drop off its end.
    track.ramp_up(170.0f, 8.0f, 3.0f);
    // Begins where the climb ends, 170 + 8, and runs to 200, which leaves 32 m before the wall.
    track.block(178.0f, 22.0f, 3.0f);
    // The wall: anything but "Ground" the rider touches is a crash.
    track.wall(test_track_wall_x, 1.0f, 5.0f);
}

void add_riding_buttons(engine::Engine& engine) {
    engine::Canvas& canvas = engine::ui::canvas(engine.world(), "Riding Canvas");
    engine::Object& root = canvas.object();
    struct HoldButton {
        const char* name;
        const char* label;
        Vec2 anchor;
        Vec2 position;
        bool* flag;
    };
    // Leaning is anchored to the left corner and brake and gas to the right, one side for each
    // thumb. Centres are 230 apart and buttons 190 wide, so 40 units separate a pair.
    const HoldButton buttons[] = {
        {"Lean Back", "<", {0, 0}, {150, 150}, &Motorcycle_Controller::isWheelUp},
        {"Lean Forward", ">", {0, 0}, {380, 150}, &Motorcycle_Controller::isWheelDown},
        {"Brake", "BRAKE", {1, 0}, {-380, 150}, &Motorcycle_Controller::isBrake},
        {"Throttle", "GAS", {1, 0}, {-150, 150}, &Motorcycle_Controller::isForward},
    };
    for (const HoldButton& hold : buttons) {
        engine::Button& button = engine::ui::button(root, hold.name, engine::ui::at(hold.anchor, hold.position, {190, 190}), {}, hold.label);
        if (auto* look = button.object().get_component<engine::Image>()) look->set_colour(Vec4(0.1f, 0.1f, 0.16f, 0.55f));
        // Copied out so the listeners capture the pointer itself. The table is gone when this
        // function returns, but the static flags it points to remain.
        bool* flag = hold.flag;
        button.on_press().add_listener([flag] { *flag = true; });
        button.on_release().add_listener([flag] { *flag = false; });
    }
    engine::ui::text(root, "Help", engine::ui::at({0.5f, 1.0f}, {0, -50}, {1500, 60}),
             "Arrows or WASD: gas, brake, lean.  Enter: a fresh bike at the start.", 34.0f);
}

}  // namespace

void build_test_track(engine::Engine& engine) {
    add_night_sky(engine);
    add_follow_camera(engine);
    add_far_hills(engine, -40.0f, 12, HillFeet::hidden_by_the_grounds);
    add_graveyard_backdrop(engine, graveyard_kit(), -70.0f, 330.0f);
    add_course(engine);
    add_riding_buttons(engine);
    // The bike isn't created here: it appears when this object's on_start runs.
    engine.world().create("Rider Restart").add_component<TestTrackRestart>();
}

void register_test_track(engine::Scenes& scenes) {
    // Not part of the game's scene order: reached with --scene test-track.
    scenes.add(std::string(test_track_scene_name), game::scenes::TestTrack.build_index, build_test_track);
}

}  // namespace content
