// Restarts the first level again and again, headless, as a player tapping restart
// would, and prints the heap in use after a number of restarts. Every record the
// services keep is bounded, so the heap levels off: the highest it reaches after the
// first ten restarts stays within a few lists' worth of it, and the second half of the
// run grows by nothing (goal: 0 bytes per restart, give or take allocator noise).
//   build/bench/level/bench_restart_soak [restarts, default 1000]
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/runtime/game_scenes.h"
#include "content/level_scene/level_start.h"
#include "content/levels/level_loader.h"
#include "content/runtime/game_modules.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/level/game_play.h"
#include "game/reset_statics.h"
#include "game/store_keys.h"
#include "platform/ads/ad_networks.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/event_log.h"
#include "platform/analytics/remote_config.h"
#include "platform/consent/consent_service.h"
#include "platform/device_services.h"
#include "platform/preferences_store.h"
#include "platform/rating/rating_prompt.h"

namespace {

constexpr double frame_seconds = 1.0 / 60.0;
// Past the restart's loading wait and into the countdown of the new start.
constexpr int frames_per_restart = 90;
constexpr int warm_up_restarts = 10;

// Small blocks in the arenas and large ones mapped on their own.
std::size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace

int main(int argc, char** argv) {
    const int restarts = argc > 1 ? std::atoi(argv[1]) : 1000;
    game::reset_statics();
    engine::Engine engine;
    auto& prefs = engine.add_module(platform::PreferencesStore::in_memory(engine.log()));
    prefs.set_int(game::keys::Tutorial, 1);
    auto& device = engine.add_module(std::make_unique<platform::DeviceServices>(engine.log()));
    // Sound as on a machine with a sound card (OpenAL's silent driver), not the
    // headless journal that tests read.
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::AudioSettings sound;
    sound.output = engine::AudioSettings::Output::device;
    content::add_game_modules(engine, nullptr, engine::AudioSystem::create(engine, engine::ClipRegistry::silent(), sound));
    platform::AdSettings ads;
    for (platform::AdNetworkSettings* network : {&ads.primary, &ads.secondary}) network->load_latency_seconds = 0.0;
    platform::add_ad_networks(engine, ads, platform::AdDecisions::simulated);
    engine.add_module(std::make_unique<platform::AnalyticsSdk>(engine, device, platform::EventLog::in_memory(engine.log()),
                                                               platform::RemoteConfigSource::text("{}")));
    platform::add_rating_prompt(engine);
    // A returning player who consented to adverts: the start-up's consent step only confirms it.
    platform::add_consent_service(engine,
                                  platform::ConsentStatusFile::in_memory(engine.log(), platform::ConsentStatus::obtained));
    content::register_game_scenes(engine.scenes());
    content::open_level_directly(engine, 0);
    for (int i = 0; i < frames_per_restart; ++i) engine.step_frame(frame_seconds);

    std::size_t after_warm_up = 0;
    std::size_t halfway = 0;
    std::size_t highest = 0;
    std::printf("%10s %16s\n", "restarts", "heap in use (KB)");
    for (int restart = 1; restart <= restarts; ++restart) {
        if (game::GamePlay* level = game::GamePlay::Instance.get()) level->Restart();
        for (int i = 0; i < frames_per_restart; ++i) engine.step_frame(frame_seconds);
        const std::size_t heap = heap_in_use();
        if (restart == warm_up_restarts) after_warm_up = heap;
        if (restart == restarts / 2) halfway = heap;
        if (restart > warm_up_restarts) highest = std::max(highest, heap);
        if (restart == warm_up_restarts || restart % 100 == 0 || restart == restarts) {
            std::printf("%10d %16.1f\n", restart, static_cast<double>(heap) / 1024.0);
        }
    }
    if (restarts > 2 * warm_up_restarts) {
        const auto kilobytes = [](double bytes) { return bytes / 1024.0; };
        const double final_heap = static_cast<double>(heap_in_use());
        std::printf("highest after the first %d restarts: %+.1f KB over restart %d\n", warm_up_restarts,
                    kilobytes(static_cast<double>(highest) - static_cast<double>(after_warm_up)), warm_up_restarts);
        std::printf("growth per restart over the second half: %.1f bytes (goal: 0)\n",
                    (final_heap - static_cast<double>(halfway)) / static_cast<double>(restarts - restarts / 2));
    }
    return 0;
}
