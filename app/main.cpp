// The game's window: the engine with its desktop front end (window, GL
// renderer, input, UI, sound) running the scene asked for.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "command_line.h"
#include "content/icon/app_icon.h"
#include "content/level_run/level_run.h"
#include "content/level_run/level_run_recorder.h"
#include "content/runtime/phone_services_in_memory.h"
#include "frame_statistics.h"
#include "replay_controls.h"
#include "scripted_keys.h"
#include "replay_files.h"
#include "content/level_scene/level_start.h"
#include "content/levels/level_files.h"
#include "content/runtime/game_modules.h"
#include "content/runtime/game_scenes.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/log_repeats.h"
#include "engine/core/scene.h"
#include "engine/desktop/desktop_loop.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/screenshot.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "game/ghost/ghost_track.h"
#include "game/scene_table.h"
#include "platform/data_directory.h"
#include "platform/device_services.h"
#include "platform/file_shelf.h"
#include "platform/freed_memory.h"
#include "platform/preferences_store.h"

namespace {

// Exit codes: 1 when the game could not run as asked, 2 for a wrong command
// line or no display to show it on.
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;
/// The data directory's folder of the best runs' ghosts (docs/replays.md).
constexpr const char* ghosts_folder_name = "ghosts";

void complain(const std::string& message) { std::fprintf(stderr, "nocturne: %s\n", message.c_str()); }

std::vector<int> level_indices() {
    std::vector<int> indices;
    for (const content::LevelFile& file : content::level_files()) indices.push_back(file.index);
    return indices;
}

/// The help text's lists, read from the scene registry and the built-in level files.
app::UsageFacts usage_facts() {
    engine::Log quiet;
    engine::Scenes scenes(quiet);
    content::register_game_scenes(scenes);
    app::UsageFacts facts;
    for (const engine::Scenes::Listing& scene : scenes.listing()) facts.scenes.push_back(scene.name);
    facts.levels = level_indices();
    return facts;
}

/// Now, to the millisecond, for a recorded run's file name: "20261225-031502-117".
std::string run_stamp() {
    const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
    return fmt::format("{:%Y%m%d-%H%M%S}-{:03}", seconds, (now - seconds).count());
}

/// The best runs' ghosts in the data directory. A replay rides beside the ghost of its level and
/// bike as the data directory holds it now, from a copy in memory: it never writes a ghost there.
void add_ghost_shelf(engine::Engine& engine, const std::filesystem::path& data_dir,
                     const std::optional<game::replay::Replay>& replay) {
    std::unique_ptr<platform::FileShelf> on_disk = platform::FileShelf::in_folder(data_dir / ghosts_folder_name, engine.log());
    if (!replay) {
        engine.add_module(std::move(on_disk));
        return;
    }
    std::unique_ptr<platform::FileShelf> copy = platform::FileShelf::in_memory(engine.log());
    const std::string name = game::ghost::file_name(replay->level, replay->bike);
    if (const std::optional<std::string> bytes = on_disk->read(name)) copy->write(name, *bytes);
    engine.add_module(std::move(copy));
}

/// Keeps a level run that has ended in the data directory's replays, and prunes the old ones.
void keep_recorded_run(const std::filesystem::path& data_dir, const game::replay::Replay& run, bool finished,
                       engine::Log& log) {
    const std::filesystem::path folder = data_dir / app::runs_folder_name;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / app::run_file_name(run_stamp(), run.level, finished);
    if (const auto fault = app::save_replay(file, run)) {
        log.error("The run's replay was not kept: " + *fault);
        return;
    }
    log.info("Replay kept in " + file.string());
    for (const std::string& fault : app::prune_runs(folder)) log.error("Old replay not pruned: " + fault);
}

}  // namespace

int main(int argc, char** argv) {
    platform::return_freed_blocks_promptly();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const app::ParsedCommandLine parsed =
        app::parse_command_line(arguments, std::string(game::scenes::StartUp.name));
    if (parsed.error) {
        complain(*parsed.error + " (try --help)");
        return exit_usage;
    }
    const app::AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(app::usage_text(usage_facts()).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(app::version_text().c_str(), stdout);
        return 0;
    }
    if (const auto problem = options.level ? app::missing_level(*options.level, level_indices()) : std::nullopt) {
        complain(*problem);
        return exit_usage;
    }
    if (options.screenshot) {
        if (const auto problem = engine::check_screenshot_path(*options.screenshot)) {
            complain(*problem);
            return exit_usage;
        }
    }
    app::ScriptRead scripted_keys;
    if (options.keys) {
        std::ifstream file(*options.keys);
        if (!file) {
            complain("cannot read the keys file " + options.keys->string());
            return exit_usage;
        }
        std::ostringstream text;
        text << file.rdbuf();
        scripted_keys = app::parse_scripted_keys(text.str());
        if (scripted_keys.fault) {
            complain(options.keys->string() + ", " + *scripted_keys.fault);
            return exit_usage;
        }
    }

    // The window goes last: the renderer's GL objects need its context while the engine shuts down.
    std::unique_ptr<engine::DesktopWindow> window;
    engine::Engine engine;
    // A line some behaviour logs every frame shows once, with its count when the run ends.
    engine.log().add_sink(engine::collapse_repeats(engine::Log::stderr_sink()));

    std::filesystem::path data_dir;
    try {
        data_dir = platform::choose_data_directory(options.data_dir);
    } catch (const std::runtime_error& error) {
        complain(error.what());
        return exit_failure;
    }
    try {
        platform::resolve_data_directory(data_dir, &engine.log());
    } catch (const std::runtime_error& error) {
        // A folder that cannot be made yet stops nothing: the store says so on screen and keeps trying.
        engine.log().error(std::string(error.what()) + "; playing on without saving until it can be made");
    }
    // A replay brings its own preferences and never touches the player's.
    std::optional<game::replay::Replay> replay;
    if (options.replay) {
        game::replay::ReplayRead read = app::load_replay(*options.replay);
        if (!read) {
            complain(read.error);
            return exit_failure;
        }
        if (const auto fault = content::replay_fault(*read.replay)) {
            complain(*fault);
            return exit_failure;
        }
        replay = std::move(*read.replay);
    }
    engine.add_module(
        replay ? platform::PreferencesStore::in_memory(engine.log())
               : platform::PreferencesStore::open_file(data_dir / platform::preferences_file_name, engine.log()));
    platform::DeviceServices& devices = engine.add_module(std::make_unique<platform::DeviceServices>(engine.log()));
    devices.set_internet_reachable(!options.offline);
    add_ghost_shelf(engine, data_dir, replay);

    content::GameSceneOptions scenes;
    scenes.quit = [&devices] { devices.quit(); };
    content::register_game_scenes(engine.scenes(), std::move(scenes));
    if (!engine.scenes().has(options.scene)) {
        complain("there is no scene called '" + options.scene + "'");
        return exit_usage;
    }

    // A replay's taps land where they did on the screen it was recorded on.
    const int width = replay ? replay->screen_width : options.width;
    const int height = replay ? replay->screen_height : options.height;
    try {
        engine::WindowSettings window_settings{width, height, options.fullscreen, !options.benchmark, false, "Nocturne"};
        window_settings.multisamples = options.multisamples;
        window = std::make_unique<engine::DesktopWindow>(window_settings);
    } catch (const engine::DisplayUnavailable& error) {
        complain(error.what());
        return exit_usage;
    } catch (const std::runtime_error& error) {
        complain(error.what());
        return exit_failure;
    }
    // Desktops pick a size from it as they need; 64 pixels looks sharp in task bars and switchers.
    window->set_icon(content::paint_app_icon(64));
    engine.log().info("Display: " + window->video_driver() + ", " + window->gl_renderer() + ", " +
                      std::to_string(window->multisamples()) + " samples a pixel");

    try {
        // The frames never wait for a clip: the sounds are made in the background, each starts once it is made.
        engine::AudioSettings sound;
        sound.wait_for_clips = false;
        engine::GlRenderOptions render_options;
        render_options.cache_directory = platform::choose_cache_directory();
        content::add_game_modules(engine, engine::Renderer::create_gl(engine, render_options),
                                  engine::AudioSystem::create(engine, engine::ClipRegistry::synthesised(), sound));
    } catch (const std::runtime_error& error) {
        complain(error.what());
        return exit_failure;
    }
    if (replay) {
        content::add_phone_services_in_memory(engine);
    } else {
        content::add_phone_services(engine, data_dir);
    }
    engine::Input& input = engine.require<engine::Input>();
    engine::UiSystem& ui = engine.require<engine::UiSystem>();
    engine::Renderer& renderer = engine.require<engine::Renderer>();
    devices.set_rumble_hook([&window](int milliseconds) { window->rumble(milliseconds); });

    engine::DesktopLoopSettings loop_settings;
    loop_settings.screenshot_folder = data_dir;
    loop_settings.screenshot_file = options.screenshot;
    loop_settings.screenshot_after_seconds = options.screenshot_after;
    // Where the screen cannot pace the frames (offscreen), twice a phone's rate is plenty.
    loop_settings.max_frames_per_second = options.benchmark ? 0.0 : 120.0;
    engine::DesktopLoopHooks hooks;
    hooks.quit_requested = [&devices] { return devices.quit_requested(); };
    hooks.keep_screen_awake = [&devices] {
        return devices.screen_sleep_timeout() == platform::DeviceServices::never_sleep;
    };
    std::optional<app::ReplayControls> controls;
    app::FrameStopwatch stopwatch;
    if (replay) {
        controls.emplace(engine, replay->inputs);
        loop_settings.window_input = &controls->window_input();
        hooks.step_game = [&controls, &stopwatch, benchmark = options.benchmark](double) {
            if (benchmark) stopwatch.lap();
            return controls->step();
        };
    }
    if (options.benchmark) {
        hooks.quit_requested = [&devices, &controls] { return devices.quit_requested() || controls->done(); };
    }
    // A replay pauses where its recording did; the window's own focus changes are not part of it.
    if (replay) hooks.app_paused = [](bool) {};
    engine::DesktopLoop loop(engine, *window, input, renderer, &ui, std::move(loop_settings), std::move(hooks));
    // Every level run is recorded, however it is reached; a replay plays from its level's start.
    const std::optional<int> level = replay ? std::optional<int>(replay->level)
                                     : options.scene == game::scenes::Nocturne.name ? options.level.value_or(0)
                                                                                    : options.level;
    content::LevelRunRecorder* recorder = nullptr;
    if (replay) {
        content::restore_replay_start(engine, *replay);
    } else {
        recorder = &engine.add_module(std::make_unique<content::LevelRunRecorder>(
            engine, [&data_dir, &engine](game::replay::Replay run, bool finished) {
                keep_recorded_run(data_dir, run, finished, engine.log());
            }));
    }
    if (level) {
        content::open_level_directly(engine, *level);
        if (replay) content::show_replay_caption(engine.world());
    } else if (options.scene == game::scenes::MainMenu.name) {
        // With the start-up scene's persistent objects, so the menu's adverts and events have somewhere to go.
        content::open_scene_directly(engine, options.scene);
    } else {
        engine.start_scene(options.scene);
    }
    if (options.keys) app::play_scripted_keys(engine, std::move(scripted_keys.inputs));
    // The level's build is not a frame of the demo.
    stopwatch = app::FrameStopwatch();
    const int code = loop.run();
    if (options.benchmark) {
        std::puts(app::benchmark_line(app::frame_statistics(stopwatch.laps()), stopwatch.laps().size(),
                                      stopwatch.total(), app::peak_resident_kb())
                      .c_str());
    }
    if (recorder) recorder->end_run();
    return code;
}
