/*
 * Turns the "ab" message into a delayed routine that makes the mine visible and solid again. Each
 * message starts its own routine, so repeated ones do not extend an earlier wait.
 */
#include "game/world/destroy_mines.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void DestroyMines::on_start() { _meshRenderer = object().get_component<engine::MeshRenderer>(); }

bool DestroyMines::on_message(std::string_view name, int argument) {
    if (name != "ab") return false;
    ab(argument);
    return true;
}

void DestroyMines::ab(int delay) { start_routine(rearm(delay)); }

engine::Routine DestroyMines::rearm(int delay) {
    co_await engine::wait_seconds(delay);
    if (engine::MeshRenderer* look = _meshRenderer.get()) {
        look->set_enabled(true);
        engine().log().info(object().name() + " (MeshRenderer)");
    }
    // Looks the renderer up again, which covers a cached reference that is empty.
    if (auto* look = object().get_component<engine::MeshRenderer>()) look->set_enabled(true);
    if (auto* box = object().get_component<engine::BoxCollider>()) box->set_enabled(true);
}

}  // namespace game
