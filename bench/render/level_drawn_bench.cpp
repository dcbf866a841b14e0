// The game's own level 0 drawn as the game draws it: the level scene with every game module, the
// GL renderer into a hidden 1280 × 720 window (offscreen unless SDL_VIDEODRIVER says otherwise),
// the rider holding the throttle. Each frame is waited out on the GPU and swapped. Reports the
// frame rate and the frame time's median, 99th percentile and maximum, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "content/level_scene/level_start.h"
#include "content/runtime/game_modules.h"
#include "content/runtime/game_scenes.h"
#include "content/runtime/phone_services_in_memory.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/desktop/desktop_window.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "game/reset_statics.h"
#include "game/store_keys.h"
#include "platform/device_services.h"
#include "platform/preferences_store.h"

namespace {

constexpr int width = 1280;
constexpr int height = 720;
constexpr double frame_seconds = 1.0 / 60.0;

double percentile(std::vector<double> sorted, double fraction) {
    std::sort(sorted.begin(), sorted.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

/// CPU time of every thread of the process, the driver's rasterising threads with ours: on a
/// shared machine it moves far less with the load than the time on the clock.
double process_cpu_milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void level_drawn(benchmark::State& state) {
    game::reset_statics();
    engine::WindowSettings window_settings{width, height, false, false, true, "bench"};
    // -1: as many samples a pixel as the window chooses for itself, as the game's window does.
    if (state.range(1) >= 0) window_settings.multisamples = static_cast<int>(state.range(1));
    engine::DesktopWindow window(window_settings);
    engine::Engine engine;
    auto& prefs = engine.add_module(platform::PreferencesStore::in_memory(engine.log()));
    // 1: the tutorial not yet seen: its panel and veil stay up over the level (the rider waits).
    if (state.range(0) == 0) prefs.set_int(game::keys::Tutorial, 1);
    engine.add_module(std::make_unique<platform::DeviceServices>(engine.log()));
    content::add_game_modules(engine, engine::Renderer::create_gl(engine));
    content::add_phone_services_in_memory(engine);
    content::register_game_scenes(engine.scenes(), content::GameSceneOptions{});
    auto& renderer = engine.require<engine::Renderer>();
    renderer.set_surface_size(window.drawable_width(), window.drawable_height());
    engine.require<engine::UiSystem>().set_screen_size(
        engine::Vec2(static_cast<float>(window.drawable_width()), static_cast<float>(window.drawable_height())));
    content::open_level_directly(engine, 0);
    auto frame = [&] {
        engine.step_frame(frame_seconds);
        renderer.finish();
        window.swap_buffers();
    };
    // Past the countdown and the intro shots, then riding.
    for (int i = 0; i < 360; ++i) frame();
    engine.require<engine::Input>().queue(engine::KeyInput{engine::Key::up, true});
    for (int i = 0; i < 30; ++i) frame();

    std::vector<double> milliseconds;
    milliseconds.reserve(4096);
    std::vector<double> cpu_milliseconds;
    cpu_milliseconds.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = process_cpu_milliseconds();
        frame();
        cpu_milliseconds.push_back(process_cpu_milliseconds() - cpu_start);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["cpu_p50_ms"] = percentile(cpu_milliseconds, 0.50);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["p50_ms"] = percentile(milliseconds, 0.50);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
    state.counters["max_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());
    state.counters["multisamples"] = window.multisamples();
}
// The ride and the tutorial as the window chooses, then the ride with 4 samples a pixel asked for.
BENCHMARK(level_drawn)
    ->ArgNames({"tutorial", "samples"})
    ->Args({0, -1})
    ->Args({1, -1})
    ->Args({0, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5.0);

/// The same ride with no window and no GL: what the game itself allocates in a steady frame
/// (its behaviours, the interface's draw list and the keys' focus), with no driver's own.
void level_described(benchmark::State& state) {
    game::reset_statics();
    engine::Engine engine;
    auto& prefs = engine.add_module(platform::PreferencesStore::in_memory(engine.log()));
    prefs.set_int(game::keys::Tutorial, 1);
    engine.add_module(std::make_unique<platform::DeviceServices>(engine.log()));
    content::add_game_modules(engine, nullptr);
    content::add_phone_services_in_memory(engine);
    content::register_game_scenes(engine.scenes(), content::GameSceneOptions{});
    content::open_level_directly(engine, 0);
    for (int i = 0; i < 360; ++i) engine.step_frame(frame_seconds);
    engine.require<engine::Input>().queue(engine::KeyInput{engine::Key::up, true});
    for (int i = 0; i < 30; ++i) engine.step_frame(frame_seconds);
    std::vector<engine::DrawItem> items;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        engine.step_frame(frame_seconds);
        engine.require<engine::UiSystem>().build_draw_list(items);
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
// A few seconds of riding: the bike stays on the flat start of the level.
BENCHMARK(level_described)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
