// One frame of a scene with 1,000 behaviours and 200 routines waiting out
// long timers: time per frame, and heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace {

/// Does a little per-frame work, as a typical scenery behaviour would.
class Spinner : public engine::Behaviour {
public:
    void on_frame_step() override {
        angle_ += 90.0 * engine().clock().delta_time();
        if (angle_ >= 360.0) angle_ -= 360.0;
    }
    void on_physics_step() override { ++steps_; }

private:
    double angle_ = 0.0;
    long steps_ = 0;
};

/// A blinking light: waits a second of real time, forever.
class Blinker : public engine::Behaviour {
public:
    void on_start() override { start_routine(blink()); }

private:
    engine::Routine blink() {
        for (;;) {
            co_await engine::wait_real_seconds(1.0);
            lit_ = !lit_;
        }
    }
    bool lit_ = false;
};

void build_scene(engine::Engine& engine) {
    engine::World& world = engine.world();
    engine::World::BuildScope scope(world);
    engine::Object& root = world.create("scene");
    for (int i = 0; i < 1000; ++i) {
        engine::Object& object = world.create("spinner", &root);
        object.add_component<Spinner>();
    }
    for (int i = 0; i < 200; ++i) {
        engine::Object& object = world.create("blinker", &root);
        object.add_component<Blinker>();
    }
}

void frame_with_1000_behaviours_and_200_routines(benchmark::State& state) {
    engine::Engine engine;
    build_scene(engine);
    // Warm up: starts run, routines reach their first wait, lists reach their size.
    for (int i = 0; i < 120; ++i) engine.step_frame();

    const bench::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.step_frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["routines"] = static_cast<double>(engine.routines().running_count());
}
BENCHMARK(frame_with_1000_behaviours_and_200_routines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
