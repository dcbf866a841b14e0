/*
 * Per-frame behaviours that move a camera, spin an object, scroll a texture and measure the frame
 * rate. They share no state and take their time from the engine clock, so speeds are per second,
 * not per frame. The camera depends on its start step, which records the position its later
 * panning is clamped around.
 */
#include "content/scenes/demo_behaviours.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"

namespace content {

void DemoCameraRig::on_start() { home_ = transform().position(); }

void DemoCameraRig::on_frame_step() {
    const engine::Input* input = engine().module<engine::Input>();
    if (!input) return;
    if (input->back_pressed() && quit) quit();
    const float step = pan_speed * static_cast<float>(engine().clock().delta_time());
    engine::Vec3 position = transform().position();
    position.x = std::clamp(position.x + input->axis_raw("Horizontal") * step, home_.x - reach.x, home_.x + reach.x);
    position.y = std::clamp(position.y + input->axis_raw("Vertical") * step * 0.5f, home_.y - reach.y * 0.25f,
                            home_.y + reach.y);
    transform().set_position(position);
}

void DemoSpin::on_frame_step() {
    transform().rotate(degrees_per_second * static_cast<float>(engine().clock().delta_time()), engine::Space::world);
}

void DemoScrollTexture::on_frame_step() {
    if (auto* renderer = object().get_component<engine::MeshRenderer>()) {
        // The remainder is taken before narrowing to float, so a long run loses no precision: 3 s
        // at 0.5 gives 1.5, stored as 0.5.
        const auto offset = static_cast<float>(std::fmod(engine().clock().time() * scroll_speed, 1.0));
        renderer->material().set_texture_offset("_MainTex", engine::Vec2(offset, 0.0f));
    }
}

void DemoFrameRate::on_frame_step() {
    window_seconds_ += engine().clock().frame_time();
    ++frames_;
    if (window_seconds_ < 0.5) return;
    // Averages over the whole window: 30 frames in 0.5 s reads 60 fps.
    if (label) label->set_text(fmt::format("{:.0f} fps", frames_ / window_seconds_));
    window_seconds_ = 0.0;
    frames_ = 0;
}

}  // namespace content
