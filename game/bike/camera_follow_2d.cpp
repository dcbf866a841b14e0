/*
 * Copies the target's x and y onto the camera every frame and keeps the camera's z; does nothing
 * while either handle is empty.
 */
#include "game/bike/camera_follow_2d.h"

#include "engine/core/object.h"

namespace game {

void CameraFollow2D::on_start() { cam = object(); }

void CameraFollow2D::on_frame_step() {
    engine::Object* followed = target.get();
    engine::Object* camera = cam.get();
    if (!followed || !camera) return;
    const engine::Vec3 at = followed->transform().position();
    camera->transform().set_position(engine::Vec3(at.x, at.y, camera->transform().position().z));
}

}  // namespace game
