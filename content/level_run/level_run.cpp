#include "content/level_run/level_run.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "content/level_run/level_rider.h"
#include "content/level_scene/level_start.h"
#include "content/runtime/game_modules.h"
#include "content/runtime/game_scenes.h"
#include "content/runtime/phone_services_in_memory.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/reset_statics.h"
#include "game/store_keys.h"
#include "platform/ads/ad_screen.h"
#include "platform/analytics/event_log.h"
#include "platform/device_services.h"
#include "platform/file_shelf.h"
#include "platform/preferences_store.h"

namespace content {

namespace {

constexpr double frame_seconds = engine::Clock::default_headless_frame_time;
/// After the outcome the panels open (the complete panel 5 s after the finish), the rewards
/// count and the bike rolls on: part of the run too.
constexpr double after_outcome_seconds = 6.0;
/// Above the level's canvases, the fade included.
constexpr int replay_caption_order = 20;
/// The bot gives up when the level is still open this long after its clock should have run out.
constexpr double bot_overtime_seconds = 30.0;

}  // namespace

std::uint64_t state_hash_of(const engine::World& world) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ull;
        }
    };
    world.for_each_object([&mix](engine::Object& object) {
        const engine::RigidBody* body = object.get_component<engine::RigidBody>();
        if (!body) return;
        const engine::Vec3 p = body->position();
        const engine::Quat q = body->rotation();
        const engine::Vec3 v = body->velocity();
        const engine::Vec3 w = body->angular_velocity();
        const float values[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z};
        mix(object.name().data(), object.name().size());
        mix(values, sizeof(values));
    });
    return hash;
}

namespace {

/// The advert a replay puts up in place of the one its run began under: the network that showed
/// that one is not part of the replay, so nothing answers what the player does with it.
class StandInAdvert : public platform::FullScreenClient {
public:
    void on_watched() override {}
    void on_clicked() override {}
    void on_closed(bool) override {}
};

}  // namespace

std::optional<std::string> replay_fault(const game::replay::Replay& replay) {
    for (const auto& flag : replay.flags) {
        if (!game::is_session_flag(flag.first)) return "the replay keeps a flag this build does not have: " + flag.first;
    }
    return std::nullopt;
}

void restore_replay_start(engine::Engine& engine, const game::replay::Replay& replay) {
    auto& store = engine.require<platform::PreferencesStore>();
    for (const auto& [key, value] : replay.preferences) store.set_int(key, value);
    store.set_int(game::keys::SaveBikeValue, replay.bike);
    engine.require<engine::UiSystem>().set_screen_size(
        engine::Vec2(static_cast<float>(replay.screen_width), static_cast<float>(replay.screen_height)));
    engine.clock().restore(replay.clock);
    engine.random().set_state(replay.random);
    engine.require<engine::Input>().hold(replay.held);
    auto& physics = engine.require<engine::PhysicsWorld>();
    for (int a = 0; a < engine::CollisionLayers::count; ++a) {
        for (int b = a; b < engine::CollisionLayers::count; ++b) {
            const bool ignored = std::find(replay.ignored_layers.begin(), replay.ignored_layers.end(),
                                           std::pair(a, b)) != replay.ignored_layers.end();
            if (physics.layer_collision_ignored(a, b) != ignored) physics.ignore_layer_collision(a, b, ignored);
        }
    }
    game::set_session_flags(replay.flags);
    if (const auto& advert = replay.advert) {
        if (auto* ads = engine.module<platform::AdScreen>()) {
            ads->present({advert->network, advert->kind, advert->watch_seconds}, std::make_shared<StandInAdvert>());
        }
    }
}

game::replay::Replay replay_header(engine::Engine& engine, int level) {
    const auto& store = engine.require<platform::PreferencesStore>();
    game::replay::Replay header;
    header.build = game::replay::build_version();
    header.level = level;
    header.bike = store.get_int(game::keys::SaveBikeValue);
    for (const std::string_view key : game::replay::play_keys) header.preferences.emplace_back(key, store.get_int(key));
    const engine::Vec2 screen = engine.require<engine::UiSystem>().screen_size();
    header.screen_width = static_cast<int>(std::lround(screen.x));
    header.screen_height = static_cast<int>(std::lround(screen.y));
    header.clock = engine.clock().state();
    header.random = engine.random().state();
    header.held = engine.require<engine::Input>().held_state();
    const auto& physics = engine.require<engine::PhysicsWorld>();
    for (int a = 0; a < engine::CollisionLayers::count; ++a) {
        for (int b = a; b < engine::CollisionLayers::count; ++b) {
            if (physics.layer_collision_ignored(a, b)) header.ignored_layers.emplace_back(a, b);
        }
    }
    header.flags = game::session_flags();
    const auto* ads = engine.module<platform::AdScreen>();
    if (const platform::FullScreenAdContent* advert = ads ? ads->full_screen() : nullptr) {
        header.advert = game::replay::AdvertAtStart{advert->network, advert->kind, ads->seconds_until_watched()};
    }
    return header;
}

bool level_finished() { return game::BodyTrigger::isFinished; }

void show_replay_caption(engine::World& world) {
    engine::Canvas& canvas = engine::ui::canvas(world, "ReplayCaption", replay_caption_order);
    canvas.object().set_persistent(true);
    // On the HUD's top line, between the clock and the restart button, where it covers neither.
    engine::ui::text(canvas.object(), "Caption", engine::ui::at({0.5f, 1.0f}, {400.0f, -45.0f}, {300.0f, 70.0f}),
                     "REPLAY", 56.0f);
}

/// Hashes the bodies at the end of the frame it is armed for, after its physics and before the
/// scene load the frame may end with (a recorded run that left its level ends on such a frame).
class FinalStateHash : public engine::EngineModule {
public:
    explicit FinalStateHash(const engine::World& world) : world_(world) {}
    void arm() { armed_ = true; }
    void on_render() override {
        if (!armed_) return;
        armed_ = false;
        hash = state_hash_of(world_);
    }
    std::optional<std::uint64_t> hash;

private:
    const engine::World& world_;
    bool armed_ = false;
};

struct LevelRun::State {
    LevelRunSettings settings;
    engine::Engine engine;
    platform::PreferencesStore& store;
    platform::DeviceServices& device;
    std::optional<PhoneServices> phone;
    engine::InputRecorder* recorder = nullptr;
    FinalStateHash* final_state = nullptr;
    game::replay::Replay header;
    LevelReport report;
    int coins_at_start = 0;
    bool was_crashing = false;
    /// The outcome as first seen: the level controller clears its game-over flag once the panel shows.
    std::optional<RunOutcome> outcome_seen;

    explicit State(LevelRunSettings run_settings)
        : settings(std::move(run_settings)),
          store(engine.add_module(platform::PreferencesStore::in_memory(engine.log()))),
          device(engine.add_module(std::make_unique<platform::DeviceServices>(engine.log()))) {
        // Nothing leaves a headless run.
        device.set_link_opener([](const std::vector<std::string>&) { return true; });
        game::reset_statics();
        add_game_modules(engine);
        phone.emplace(add_phone_services_in_memory(engine));
        if (!settings.ghosts_folder.empty()) {
            engine.add_module(platform::FileShelf::in_folder(settings.ghosts_folder, engine.log()));
        }
    }

    /// Fills the store, records the run's input from here, and enters the level scene.
    void enter(const game::replay::Replay& given) {
        restore_replay_start(engine, given);
        header = replay_header(engine, settings.level);
        report.level = settings.level;
        report.bike = header.bike;
        coins_at_start = store.get_int(game::keys::Coins);
        store.set_write_observer([this](std::string_view key, int value) {
            report.preferences_written.emplace_back(key, value);
        });
        recorder = &engine.add_module(std::make_unique<engine::InputRecorder>(engine.clock(), input()));
        final_state = &engine.add_module(std::make_unique<FinalStateHash>(engine.world()));

        GameSceneOptions scenes;
        scenes.levels = settings.levels;
        register_game_scenes(engine.scenes(), std::move(scenes));
        open_level_directly(engine, settings.level);
    }

    engine::Input& input() { return engine.require<engine::Input>(); }

    std::optional<RunOutcome> outcome_now() const {
        if (level_finished()) return RunOutcome::finished;
        const game::TimerGame* timer = game::TimerGame::Instance.get();
        if (timer && timer->LevelFailedCheck) return RunOutcome::time_out;
        const game::GamePlay* level = game::GamePlay::Instance.get();
        if (level && level->isGameOver) return RunOutcome::failed;
        return std::nullopt;
    }

    /// One frame, then what it changed: crashes, checkpoints, the clock, the outcome. The last
    /// frame of the run also takes the final state.
    void step(double seconds, bool last = false) {
        if (last) final_state->arm();
        engine.step_frame(seconds);
        ++report.frames;
        // The rider who rolls into the scenery past the finish line has not lost a try.
        const bool crashing = game::Motorcycle_Controller::crash;
        if (crashing && !was_crashing && !outcome_seen && !game::BodyTrigger::isFinished) ++report.crashes;
        was_crashing = crashing;
        if (const engine::Object* point = game::Checkpoint::lastPoint.get()) {
            const std::string& name = point->name();
            if (std::find(report.checkpoints.begin(), report.checkpoints.end(), name) == report.checkpoints.end()) {
                report.checkpoints.push_back(name);
            }
        }
        if (outcome_seen) return;
        // The level's own clock, as the player saw it (frames counted here could end a frame apart
        // from it, depending on the frame the finish fell in).
        if (const game::TimerGame* timer = game::TimerGame::Instance.get()) report.level_time = timer->riddenSeconds;
        outcome_seen = outcome_now();
    }

    LevelReport finish() {
        report.outcome = outcome_seen.value_or(RunOutcome::unfinished);
        report.coins = store.get_int(game::keys::Coins) - coins_at_start;
        report.events = phone->analytics.event_log().this_run();
        report.state_hash = final_state->hash.value_or(state_hash_of(engine.world()));
        return report;
    }

    /// The live bike while the riding controls are up (after the countdown), else null.
    game::Motorcycle_Controller* bike_to_ride() const {
        const game::GamePlay* level = game::GamePlay::Instance.get();
        if (!level || !level->Input || !level->Input->active_in_hierarchy()) return nullptr;
        engine::Object* bike = level->CurrentBall.get();
        return bike ? bike->get_component<game::Motorcycle_Controller>() : nullptr;
    }
};

LevelRun::LevelRun(LevelRunSettings settings) : state_(std::make_unique<State>(std::move(settings))) {}

LevelRun::~LevelRun() {
    state_.reset();
    game::reset_statics();
}

LevelReport LevelRun::ride_with_bot() {
    State& run = *state_;
    // The engine as it stands, and a returning player: the tutorial is behind them.
    game::replay::Replay start = replay_header(run.engine, run.settings.level);
    start.bike = run.settings.bike;
    start.preferences = {{std::string(game::keys::Tutorial), 1}};
    run.enter(start);
    const LevelLoad load = run.settings.levels(run.settings.level);
    const double clock = load ? load.level->time : 0.0;
    const auto most_frames = static_cast<long>(std::lround((clock + bot_overtime_seconds) / frame_seconds));

    LevelRider rider(run.input(), run.engine.world(), rider_plan(run.settings.level));
    for (long frame = 0; frame < most_frames && !run.outcome_seen; ++frame) {
        // As a player does, the rider waits for the countdown (and after a crash for the next one).
        if (const game::Motorcycle_Controller* bike = run.bike_to_ride()) {
            rider.steer(*bike);
        } else {
            rider.let_go();
        }
        run.step(frame_seconds);
    }
    rider.let_go();
    const auto after = static_cast<long>(std::lround(after_outcome_seconds / frame_seconds));
    for (long frame = 0; frame < after; ++frame) run.step(frame_seconds, frame + 1 == after);
    return run.finish();
}

LevelReport LevelRun::play(const game::replay::Replay& replay) {
    State& run = *state_;
    if (replay.level != run.settings.level) {
        error_ = fmt::format("the replay is of level {}, not level {}", replay.level, run.settings.level);
        return {};
    }
    if (auto fault = replay_fault(replay)) {
        error_ = std::move(*fault);
        return {};
    }
    run.enter(replay);
    engine::InputPlayback playback(replay.inputs);
    while (!playback.done()) {
        const double seconds = playback.play_next_frame(run.engine);
        run.step(seconds, playback.done());
    }
    return run.finish();
}

game::replay::Replay LevelRun::recording() const {
    game::replay::Replay replay = state_->header;
    if (state_->recorder) replay.inputs = state_->recorder->recording();
    return replay;
}

}  // namespace content
