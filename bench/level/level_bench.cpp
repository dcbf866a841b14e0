// A level run headless, the whole scene at work: the level controller, the timer,
// the HUD, the ad manager and the analytics facade over the bike. Time per frame and
// heap allocations per frame while the rider holds the throttle down a long level.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/instruction_window.h"
#include "content/level_scene/level_start.h"
#include "content/levels/level_loader.h"
#include "content/runtime/game_modules.h"
#include "content/runtime/game_scenes.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/ghost/ghost_parts.h"
#include "game/ghost/ghost_rider.h"
#include "game/ghost/ghost_track.h"
#include "game/level/game_play.h"
#include "game/reset_statics.h"
#include "game/bike/motorcycle_controller.h"
#include "game/store_keys.h"
#include "platform/ads/ad_networks.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/event_log.h"
#include "platform/analytics/remote_config.h"
#include "platform/device_services.h"
#include "platform/file_shelf.h"
#include "platform/preferences_store.h"
#include "platform/consent/consent_service.h"
#include "platform/rating/rating_prompt.h"

namespace {

constexpr double frame_seconds = 1.0 / 60.0;

// Flat and long enough that every timed frame is riding.
constexpr const char* long_level = R"({
    "time": 900, "start": 0, "checkpoints": [0, 400, 800], "finish": 3000,
    "lerp": {"position": [3010, 5, -14], "look_at": [3000, 4, 3]},
    "pieces": [{"type": "ground", "x": -20, "length": 3100}]
})";

/// The level scene with every module a run has, opened on `index` from `levels`, past its countdown.
void open_level(engine::Engine& engine, int index, content::LevelSource levels) {
    game::reset_statics();
    auto& prefs = engine.add_module(platform::PreferencesStore::in_memory(engine.log()));
    prefs.set_int(game::keys::Tutorial, 1);
    auto& device = engine.add_module(std::make_unique<platform::DeviceServices>(engine.log()));
    content::add_game_modules(engine);
    platform::AdSettings ads;
    for (platform::AdNetworkSettings* network : {&ads.primary, &ads.secondary}) network->load_latency_seconds = 0.0;
    platform::add_ad_networks(engine, ads, platform::AdDecisions::simulated);
    engine.add_module(std::make_unique<platform::AnalyticsSdk>(engine, device, platform::EventLog::in_memory(engine.log()),
                                                               platform::RemoteConfigSource::text("{}")));
    platform::add_rating_prompt(engine);
    // A returning player who consented to adverts: the start-up's consent step only confirms it.
    platform::add_consent_service(engine,
                                  platform::ConsentStatusFile::in_memory(engine.log(), platform::ConsentStatus::obtained));
    content::GameSceneOptions scenes;
    scenes.levels = std::move(levels);
    content::register_game_scenes(engine.scenes(), std::move(scenes));
    content::open_level_directly(engine, index);
    // Past the countdown: the adverts have loaded and every list has its size.
    for (int i = 0; i < 600; ++i) engine.step_frame(frame_seconds);
}

void count_allocations(benchmark::State& state, std::uint64_t since, std::int64_t frames) {
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocations() - since) / static_cast<double>(frames > 0 ? frames : 1);
}

content::LevelLoad long_level_source(int) { return content::parse_level(long_level, "long.json"); }

/// A ghost of the long level for bike 0: the bike's parts as they stand at the start, carried
/// down the track at 15 m/s, one pose a physics step for 70 s.
std::string long_level_ghost() {
    engine::Engine scratch;
    open_level(scratch, 0, long_level_source);
    std::vector<game::ghost::PartPose> standing;
    game::ghost::for_each_part(*game::GamePlay::Instance->CurrentBall, [&standing](engine::Object& part) {
        standing.push_back({part.transform().position(), part.transform().rotation()});
    });
    game::ghost::GhostTrack track;
    track.finish_hundredths = 7000;
    track.parts = static_cast<int>(standing.size());
    constexpr int steps = 3500;
    for (int step = 0; step < steps; ++step) {
        for (game::ghost::PartPose pose : standing) {
            pose.position.x += 0.3f * static_cast<float>(step);
            track.poses.push_back(pose);
        }
    }
    return game::ghost::write_ghost(track);
}

/// Down the long level with the throttle held, beside the ghost of a best run or alone.
void ride(benchmark::State& state, bool beside_a_ghost) {
    engine::Engine engine;
    auto& shelf = engine.add_module(platform::FileShelf::in_memory(engine.log()));
    if (beside_a_ghost) shelf.write(game::ghost::file_name(0, 0), long_level_ghost());
    open_level(engine, 0, long_level_source);
    // Pulling away, so every timed frame is riding.
    engine.module<engine::Input>()->queue(engine::KeyInput{engine::Key::up, true});
    for (int i = 0; i < 120; ++i) engine.step_frame(frame_seconds);

    const std::uint64_t since = bench::allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.step_frame(frame_seconds);
        ++frames;
    }
    // A crash or the finish would time a respawn or the panels instead of the ride.
    state.counters["crashed"] = game::Motorcycle_Controller::isCrashed ? 1 : 0;
    if (const engine::Object* chassis = engine.world().find_with_tag("Body")) {
        state.counters["ridden_m"] = chassis->transform().position().x;
    }
    if (beside_a_ghost) {
        const engine::Object* ghost = engine.world().find("Ghost");
        const auto* rider = ghost ? ghost->get_component<game::ghost::GhostRider>() : nullptr;
        state.counters["ghost_shown"] = rider && rider->shown() ? 1 : 0;
    }
    count_allocations(state, since, frames);
}

void ride_a_level(benchmark::State& state) { ride(state, false); }
// 3000 frames: 50 s of riding at 60 Hz, well short of the finish.
BENCHMARK(ride_a_level)->Unit(benchmark::kMicrosecond)->Iterations(3000);

/// The same ride beside a ghost: what drawing-free headless frames pay for following it.
void ride_beside_a_ghost(benchmark::State& state) { ride(state, true); }
BENCHMARK(ride_beside_a_ghost)->Unit(benchmark::kMicrosecond)->Iterations(3000);

/// A built-in level at its start with the bike standing: its traps swing, shoot, spin and slide,
/// its mines wait, its props blink and scroll. Levels 0 to 4 have none, so level 4 is the yardstick.
/// Under callgrind each level's steady frames are counted apart ("level N, F frames").
void a_level_at_work(benchmark::State& state) {
    engine::Engine engine;
    const int level = static_cast<int>(state.range(0));
    open_level(engine, level, content::load_level);
    std::string window_name = "level " + std::to_string(level) + ", " + std::to_string(state.max_iterations) + " frames";
    std::int64_t frames = 0;
    {
        const bench::InstructionWindow window(std::move(window_name));
        const std::uint64_t since = bench::allocations();
        for (auto _ : state) {
            engine.step_frame(frame_seconds);
            ++frames;
        }
        count_allocations(state, since, frames);
    }
    state.counters["crashed"] = game::Motorcycle_Controller::isCrashed ? 1 : 0;
}
// 1200 frames: 20 s, several rounds of every trap's cycle (the slowest, a saw, takes 10 s).
BENCHMARK(a_level_at_work)->Unit(benchmark::kMicrosecond)->Iterations(1200)->Arg(4)->Arg(7)->Arg(10)->Arg(14)->Arg(19);

/// The same level with its world taken out (no obstacles, hazards, mines, traps or props), for
/// what the traps themselves cost against the track, checkpoints and scenery they stand in.
void the_level_without_its_traps(benchmark::State& state) {
    engine::Engine engine;
    open_level(engine, static_cast<int>(state.range(0)), [](int index) {
        content::LevelLoad load = content::load_level(index);
        if (load) {
            content::LevelDef& level = *load.level;
            level.obstacles.clear();
            level.hazards.clear();
            level.mines.clear();
            level.traps.clear();
            level.props.clear();
        }
        return load;
    });
    for (auto _ : state) engine.step_frame(frame_seconds);
}
BENCHMARK(the_level_without_its_traps)->Unit(benchmark::kMicrosecond)->Iterations(1200)->Arg(10)->Arg(19);

}  // namespace

BENCHMARK_MAIN();
