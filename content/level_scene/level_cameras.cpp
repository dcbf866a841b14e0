#include "content/level_scene/level_scene.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/bike/smooth_follow.h"
#include "game/level/game_play.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

// Draw order of the cameras: the follow camera first, shots over it, the interface cameras last.
constexpr float follow_depth = 0.0f;
constexpr float shot_depth = 2.0f;
constexpr float finish_depth = 3.0f;
constexpr float interface_depth = 5.0f;

/// Metres from the follow camera to the rider: the fog starts past what play looks at.
constexpr float follow_fog_start = 14.0f;

/// `fog_start` metres of clear air before the night's fog thickens.
engine::Camera& add_camera(engine::Object& object, float depth, float fog_start = follow_fog_start) {
    engine::Camera& camera = object.add_component<engine::Camera>();
    camera.set_field_of_view(55.0f);
    camera.set_clip_planes(0.3f, 400.0f);
    camera.set_depth(depth);
    camera.set_depth_texture(true);
    camera.set_image_effect(engine::make_fog_material(Vec4(0.12f, 0.11f, 0.2f, 1.0f), fog_start, 0.03f));
    return camera;
}

/// A fixed shot: an inactive camera at `from` looking at `at`. What it looks at is as clear, and as
/// bright, as the rider in play: a wide shot from further away would otherwise sink into the fog.
engine::ObjectRef add_shot(engine::Engine& engine, const char* name, const Vec3& from, const Vec3& at, float depth) {
    engine::Object& shot = engine.world().create(name);
    shot.transform().set_position(from);
    shot.transform().look_at(at);
    add_camera(shot, depth, std::max(follow_fog_start, glm::distance(from, at)));
    shot.set_active(false);
    return shot;
}

/// A camera that draws no world, only the canvases drawn through it.
engine::Object& add_interface_camera(engine::Engine& engine, const char* name) {
    engine::Object& object = engine.world().create(name);
    engine::Camera& camera = object.add_component<engine::Camera>();
    camera.set_clear(engine::CameraClear::depth_only);
    camera.set_culling_mask(0);
    camera.set_depth(interface_depth);
    return object;
}

}  // namespace

void add_level_cameras(engine::Engine& engine, game::GamePlay& level, const LevelSceneContext& context) {
    const float start = context.current ? context.current->start_x : 0.0f;
    const float finish = context.current ? context.current->finish_x : 0.0f;

    engine::Object& follow = engine.world().create("Main Camera");
    follow.set_tag("MainCamera");
    follow.transform().set_position(Vec3(start, 5.0f, -10.0f));
    follow.transform().look_at(Vec3(start, 0.8f, 0.0f));
    add_camera(follow, follow_depth);
    follow.add_component<engine::AudioListener>();
    follow.add_component<game::SmoothFollow>();
    level.Camera = follow;

    // The intro: a wide look along the level, a low side shot, the bike from the front.
    level.Camera1 = add_shot(engine, "Camera1", Vec3(start - 6.0f, 6.0f, -18.0f), Vec3(start + 20.0f, 1.0f, 0.0f), shot_depth);
    level.Camera2 = add_shot(engine, "Camera2", Vec3(start + 1.0f, 0.8f, -5.0f), Vec3(start, 0.9f, 0.0f), shot_depth);
    level.Camera3 = add_shot(engine, "Camera3", Vec3(start + 6.0f, 1.5f, -2.5f), Vec3(start, 1.0f, 0.0f), shot_depth);
    // The finish: one of three, picked by the rider's trigger.
    level.Camera4 = add_shot(engine, "Camera4", Vec3(finish + 8.0f, 2.0f, -9.0f), Vec3(finish, 1.0f, 0.0f), shot_depth);
    level.Camera5 = add_shot(engine, "Camera5", Vec3(finish - 6.0f, 4.0f, -12.0f), Vec3(finish, 1.5f, 0.0f), shot_depth);
    level.Camera6 = add_shot(engine, "Camera6", Vec3(finish + 2.0f, 9.0f, -14.0f), Vec3(finish, 0.0f, 0.0f), shot_depth);

    // The finish camera sweeps slowly past the line once it is switched on.
    engine::Object& sweep = engine.world().create("LevelCompleteCamera");
    sweep.transform().set_position(Vec3(finish - 10.0f, 3.0f, -12.0f));
    // Its path keeps it about 14 to 16 m from the line.
    add_camera(sweep, finish_depth, 16.0f).set_enabled(false);
    const auto key = [finish](float time, float x, float y, float z) {
        return engine::TransformKey{time, Vec3(finish + x, y, z),
                                    engine::look_rotation(Vec3(finish, 1.2f, 0.0f) - Vec3(finish + x, y, z))};
    };
    sweep.add_component<engine::TransformAnimation>(
             std::vector<engine::TransformKey>{key(0.0f, -10.0f, 3.0f, -12.0f), key(6.0f, 10.0f, 4.0f, -10.0f)})
        .set_enabled(false);
    sweep.set_active(false);
    level.LevelCompleteCamera = sweep;

    level.RCCCamera = add_interface_camera(engine, "RCCCamera");
    engine::Object& panels_camera = add_interface_camera(engine, "UICamera");
    panels_camera.add_component<engine::AudioListener>().set_enabled(false);
    level.UICamera = panels_camera;
}

}  // namespace content
