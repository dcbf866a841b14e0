/*
 * Drives three independent props, each from a different clock reading: the blink waits in real
 * time, the spin adds up scaled frame steps, and the scroll is worked out from total game time.
 */
#include "game/world/scenery_motion.h"

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {

constexpr double blink_half_period_seconds = 1.0;

void set_first_child_active(engine::Object& object, bool active) {
    if (engine::Object* light = object.child(0)) light->set_active(active);
}

}  // namespace

void SkullLighting::on_start() { start_routine(blink()); }

// Starts lit, and a full cycle lasts two seconds.
engine::Routine SkullLighting::blink() {
    for (;;) {
        set_first_child_active(object(), true);
        co_await engine::wait_real_seconds(blink_half_period_seconds);
        set_first_child_active(object(), false);
        co_await engine::wait_real_seconds(blink_half_period_seconds);
    }
}

void KunaiRotation::on_frame_step() {
    const float dt = static_cast<float>(engine().clock().delta_time());
    // A ySpeed of 90 over a 0.02 s frame turns the object 1.8 degrees.
    object().transform().rotate(engine::Vec3(xSpeed, ySpeed, zSpeed) * dt, engine::Space::world);
}

void environmentmovement::on_start() { rend = object().get_component<engine::MeshRenderer>(); }

void environmentmovement::on_frame_step() {
    engine::MeshRenderer* look = rend.get();
    if (!look) return;
    // Taken from the total time rather than summed, so no rounding error builds up: 3 s at 0.5
    // gives an offset of 1.5.
    const float u = static_cast<float>(engine().clock().time()) * scrollSpeed;
    look->material().set_texture_offset("_MainTex", engine::Vec2(u, 0.0f));
}

}  // namespace game
