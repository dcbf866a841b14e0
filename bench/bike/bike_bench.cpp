// The test track with one bike, ridden with the throttle held: time per frame
// (physics steps, frame steps and routines) and heap allocations per frame once
// the ride is under way.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "content/runtime/game_modules.h"
#include "content/runtime/game_scenes.h"
#include "content/scenes/test_track.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/reset_statics.h"
#include "platform/device_services.h"
#include "platform/preferences_store.h"

namespace {

void ride_the_test_track(benchmark::State& state, double frame_seconds) {
    game::reset_statics();
    engine::Engine engine;
    engine.add_module(platform::PreferencesStore::in_memory(engine.log()));
    engine.add_module(std::make_unique<platform::DeviceServices>(engine.log()));
    content::add_game_modules(engine);
    content::register_game_scenes(engine.scenes());
    engine.start_scene(content::test_track_scene_name);
    engine.module<engine::Input>()->queue(engine::KeyInput{engine::Key::up, true});
    // Warm up: the bike settles, pulls away and every list reaches its size.
    for (int i = 0; i < 240; ++i) engine.step_frame(frame_seconds);

    std::uint64_t riding_allocations = 0;
    std::uint64_t since = bench::allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.step_frame(frame_seconds);
        ++frames;
        if (frames % 600 == 0) {
            // Back to the start before the wall, so every timed frame is riding; the new bike is not counted.
            state.PauseTiming();
            riding_allocations += bench::allocations() - since;
            engine.module<engine::Input>()->queue(engine::KeyInput{engine::Key::enter, true});
            engine.step_frame(frame_seconds);
            engine.module<engine::Input>()->queue(engine::KeyInput{engine::Key::enter, false});
            for (int i = 0; i < 120; ++i) engine.step_frame(frame_seconds);
            since = bench::allocations();
            state.ResumeTiming();
        }
    }
    riding_allocations += bench::allocations() - since;
    state.counters["allocations_per_frame"] =
        static_cast<double>(riding_allocations) / static_cast<double>(frames > 0 ? frames : 1);
}

/// One physics step per frame: the cost of a step plus a frame.
void step_of_0_02_s(benchmark::State& state) { ride_the_test_track(state, 0.02); }
BENCHMARK(step_of_0_02_s)->Unit(benchmark::kMicrosecond);

/// The desktop's usual frame: a step in five frames of six is followed by a frame step.
void frame_of_60_hz(benchmark::State& state) { ride_the_test_track(state, 1.0 / 60.0); }
BENCHMARK(frame_of_60_hz)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
