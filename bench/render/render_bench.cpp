// Frames of a level-sized scene (300 meshes, lights, particles, UI, fog pass)
// drawn at 1280 × 720, offscreen unless SDL_VIDEODRIVER says otherwise:
//   frame_drawn/0       a whole frame waited out on the GPU, riding camera (frames per second)
//   frame_drawn/1       the same with the camera pulled back until all 300 meshes show
//   frame_cpu           the main thread's CPU time inside one frame (engine and driver),
//                       without the waits for the GPU's drawing threads
//   frame_described     the same frame with the null renderer: what the engine itself costs
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <memory>

#include "bench/render/level_scene.h"
#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/desktop/desktop_window.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int width = 1280;
constexpr int height = 720;
constexpr double frame_seconds = 1.0 / 60.0;

/// One engine with the scene, drawn by GL or by nothing.
struct Rig {
    std::unique_ptr<engine::DesktopWindow> window;  // first in, last out: the GL context outlives the renderer
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
    engine::Object* camera = nullptr;

    explicit Rig(bool gl) {
        if (gl) window = std::make_unique<engine::DesktopWindow>(engine::WindowSettings{width, height, false, false, true, "bench"});
        engine = std::make_unique<engine::Engine>();
        auto& ui = engine->add_module<engine::UiSystem>(std::make_unique<engine::UiSystem>(*engine));
        ui.set_screen_size(engine::Vec2(width, height));
        renderer = &engine->add_module<engine::Renderer>(gl ? engine::Renderer::create_gl(*engine)
                                                             : engine::Renderer::create_null(*engine));
        renderer->set_surface_size(width, height);
        camera = &bench::build_level_scene(*engine);
        // Warm up: GPU copies made, particles up to their steady count.
        for (int i = 0; i < 60; ++i) step();
        renderer->finish();
    }

    void step() {
        bench::ride_camera(*camera, frame_seconds);
        engine->step_frame(frame_seconds);
    }

    double meshes_drawn() const {
        const auto& views = renderer->last_frame().views;
        return views.empty() ? 0.0 : static_cast<double>(views.front().meshes.size());
    }
};

Rig& gl_rig() {
    static Rig rig(true);
    return rig;
}

double thread_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Riding (0) the camera follows the track; wide (1) it sees the whole level from far back.
void place_camera(Rig& rig, bool wide) {
    engine::Transform& eye = rig.camera->transform();
    eye.set_position(wide ? engine::Vec3(150.0f, 40.0f, -250.0f) : engine::Vec3(0.0f, 3.0f, -16.0f));
    eye.look_at(wide ? engine::Vec3(150.0f, 0.0f, 0.0f) : engine::Vec3(0.0f, 2.2f, 0.0f));
}

void frame_drawn(benchmark::State& state) {
    Rig& rig = gl_rig();
    const bool wide = state.range(0) == 1;
    place_camera(rig, wide);
    for (auto _ : state) {
        if (wide) {
            rig.engine->step_frame(frame_seconds);
        } else {
            rig.step();
        }
        rig.renderer->finish();
        rig.window->swap_buffers();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes_drawn"] = rig.meshes_drawn();
    place_camera(rig, false);
}
BENCHMARK(frame_drawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void frame_cpu(benchmark::State& state) {
    Rig& rig = gl_rig();
    for (auto _ : state) {
        const double start = thread_cpu_seconds();
        rig.step();
        state.SetIterationTime(thread_cpu_seconds() - start);
        // Outside the timing: the next frame must not queue behind this one.
        rig.renderer->finish();
        rig.window->swap_buffers();
    }
}
BENCHMARK(frame_cpu)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

void frame_described(benchmark::State& state) {
    Rig rig(false);
    const bench::AllocationScope allocations;
    for (auto _ : state) rig.step();
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["meshes_drawn"] = rig.meshes_drawn();
}
BENCHMARK(frame_described)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen by default, so the figures come from the same place on every machine.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
