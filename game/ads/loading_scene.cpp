#include "game/ads/loading_scene.h"

#include "engine/core/engine.h"

namespace game {

namespace {

/// Scaled seconds of the three waits, each a beat of the loading screen.
constexpr double first_wait = 1.0;
constexpr double second_wait = 4.0;
constexpr double third_wait = 1.0;
constexpr int main_menu_build_index = 1;

}  // namespace

void LoadingScene::on_start() { start_routine(LoadScene()); }

engine::Routine LoadingScene::LoadScene() {
    co_await engine::wait_seconds(first_wait);
    co_await engine::wait_seconds(second_wait);
    co_await engine::wait_seconds(third_wait);
    engine().scenes().load(main_menu_build_index);
}

}  // namespace game
