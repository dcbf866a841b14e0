// One physics step of a jointed bike with a ragdoll rider on a course of about
// a hundred static pieces: microseconds per step through the engine's physics
// and through bare Bullet building the same world, their ratio (goal: at most
// 1.15), and heap allocations per step once warmed up (goal: none). Both worlds
// ride the same path (tests/bench checks it), and their repetitions take turns,
// so a busy machine slows both alike.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <LinearMath/btAlignedAllocator.h>

#include "bench/physics/bullet_course.h"
#include "bench/physics/engine_course.h"
#include "bench/support/allocation_counter.h"

namespace {

// Steps per episode: each episode starts from a fresh build, so the bike is
// always somewhere on the course (it rides about 150 m in 1,500 steps).
constexpr int episode_steps = 1500;
// Steps before counting allocations: first contacts, pairs and solver pools are made.
constexpr int warm_up_steps = 300;

// Bullet allocates through its own hook, not operator new: count those too.
std::atomic<std::uint64_t> bullet_allocation_count{0};

void* counted_bullet_allocate(std::size_t size) {
    bullet_allocation_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void bullet_free(void* memory) { std::free(memory); }

template <class Course>
void ride_episodes(benchmark::State& state) {
    const bench::CourseDef def = bench::bike_course();
    float distance = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        auto course = std::make_unique<Course>(def);
        state.ResumeTiming();
        for (int i = 0; i < episode_steps; ++i) course->step(i);
        state.PauseTiming();
        distance = course->chassis_x();
        course.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * episode_steps);
    state.counters["ridden_m"] = distance;
}

constexpr int repetitions = 5;

/// Engine, bare, engine, bare...: registered in turns, the repetitions run in turns.
void register_in_turns() {
    for (int i = 0; i < repetitions; ++i) {
        benchmark::RegisterBenchmark("engine_physics_step", ride_episodes<bench::EngineCourse>)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("bare_bullet_step", ride_episodes<bench::BulletCourse>)
            ->Unit(benchmark::kMillisecond);
    }
}

struct Allocations {
    double all = 0.0;
    double bullet = 0.0;
};

template <class Course>
Allocations allocations_per_step() {
    Course course(bench::bike_course());
    for (int i = 0; i < warm_up_steps; ++i) course.step(i);
    const std::uint64_t bullet_before = bullet_allocation_count.load();
    const bench::AllocationScope scope;
    constexpr int counted_steps = 1000;
    for (int i = warm_up_steps; i < warm_up_steps + counted_steps; ++i) course.step(i);
    return {static_cast<double>(scope.count()) / counted_steps,
            static_cast<double>(bullet_allocation_count.load() - bullet_before) / counted_steps};
}

/// Keeps the fastest repetition of each benchmark, in microseconds per step.
class StepTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const double seconds_per_episode = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double micros = seconds_per_episode * 1e6 / episode_steps;
            auto [at, added] = fastest.emplace(run.run_name.function_name, micros);
            if (!added) at->second = std::min(at->second, micros);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> fastest;
};

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(counted_bullet_allocate, bullet_free);
    register_in_turns();
    benchmark::Initialize(&argc, argv);
    StepTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();

    const Allocations engine_allocations = allocations_per_step<bench::EngineCourse>();
    const Allocations bare_allocations = allocations_per_step<bench::BulletCourse>();
    std::printf("\nPhysics step, fastest of the repetitions:\n");
    const auto engine_time = times.fastest.find("engine_physics_step");
    const auto bare_time = times.fastest.find("bare_bullet_step");
    if (engine_time != times.fastest.end() && bare_time != times.fastest.end()) {
        std::printf("  engine physics  %8.2f us/step\n", engine_time->second);
        std::printf("  bare Bullet     %8.2f us/step\n", bare_time->second);
        std::printf("  ratio           %8.3f (goal <= 1.15)\n", engine_time->second / bare_time->second);
    }
    std::printf("Heap allocations per step after %d warm-up steps (goal 0):\n", warm_up_steps);
    std::printf("  engine physics  %.3f in all, %.3f of them by Bullet's own hook\n", engine_allocations.all,
                engine_allocations.bullet);
    std::printf("  bare Bullet     %.3f in all, %.3f of them by Bullet's own hook\n", bare_allocations.all,
                bare_allocations.bullet);
    return 0;
}
