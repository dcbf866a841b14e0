/*
 * Moves the camera part of the way to the target's yaw and wanted height in each physics step,
 * puts it at the set distance behind along the new yaw, and turns it to look at the target. Only
 * yaw and height are damped; x and z follow the target directly. Without a target the camera stays
 * put.
 */
#include "game/bike/smooth_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace game {

void SmoothFollow::on_physics_step() {
    engine::Object* followed = target.get();
    if (!followed) return;
    const float dt = static_cast<float>(engine().clock().delta_time());
    engine::Transform& camera = transform();
    const engine::Vec3 target_position = followed->transform().position();

    const float wanted_yaw = followed->transform().euler_angles().y;
    const float wanted_height = target_position.y + height;
    const float current_yaw = camera.euler_angles().y;
    const float current_height = camera.position().y;

    // Turn through the smaller angle: the difference goes into (−180, 180].
    float difference = wanted_yaw - current_yaw;
    // From yaw 350 to 10 the difference of −340 becomes 20, so the camera turns 20 degrees
    // onwards, not 340 back.
    difference = std::clamp(difference - std::floor(difference / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (difference > 180.0f) difference -= 360.0f;
    const float yaw = current_yaw + difference * engine::clamp01(rotationDamping * dt);
    const float new_height = current_height + (wanted_height - current_height) * engine::clamp01(heightDamping * dt);

    const float yaw_radians = yaw * engine::pi / 180.0f;
    engine::Vec3 position = target_position - engine::Vec3(std::sin(yaw_radians), 0.0f, std::cos(yaw_radians)) * distance;
    position.y = new_height;
    camera.set_position(position);
    camera.look_at(target_position);
}

}  // namespace game
