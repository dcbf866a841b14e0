#include "game/world/fog_shader.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace game {

void FogShader::on_start() {
    auto* camera = object().get_component<engine::Camera>();
    if (!camera) return;
    camera->set_depth_texture(true);
    // The camera runs its pass right after it has drawn: the copy of the image through the fog.
    camera->set_image_effect(_mat);
}

void FogShader::on_frame_step() {
    if (_mat) _mat->set_color("_FogColor", _fogColor);
}

}  // namespace game
