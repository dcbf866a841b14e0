/*
 * Drives the game one frame per turn: pump the window's events, act on what they asked for, step
 * the engine or the hook standing in for it, save pictures, swap buffers and pace the next turn.
 * Drawable size flows from the window to the renderer and the UI at construction and again after
 * each resize or fullscreen switch. Every way out of the loop ends in the engine's quit.
 */
#include "engine/desktop/desktop_loop.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/frame_timer.h"
#include "engine/desktop/screenshot.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// A minimised window wakes this often to look for events, in milliseconds.
constexpr int minimised_poll_ms = 100;

}  // namespace

DesktopLoop::DesktopLoop(Engine& engine, DesktopWindow& window, Input& input, Renderer& renderer, UiSystem* ui,
                         DesktopLoopSettings settings, DesktopLoopHooks hooks)
    : engine_(engine), window_(window), input_(input), renderer_(renderer), ui_(ui), settings_(std::move(settings)),
      hooks_(std::move(hooks)) {
    // Before the first scene builds, so its UI lays out for the real screen.
    apply_surface_size();
}

void DesktopLoop::apply_surface_size() {
    const int width = window_.drawable_width();
    const int height = window_.drawable_height();
    renderer_.set_surface_size(width, height);
    if (ui_) ui_->set_screen_size(Vec2(static_cast<float>(width), static_cast<float>(height)));
}

bool DesktopLoop::save_screenshot(const std::filesystem::path& path) {
    const std::optional<Bitmap> picture = renderer_.read_frame();
    if (picture && write_png(*picture, path)) {
        engine_.log().info(fmt::format("Screenshot saved to {}", path.string()));
        return true;
    }
    engine_.log().error(fmt::format("Screenshot could not be written to {}", path.string()));
    return false;
}

int DesktopLoop::run() {
    FrameTimer timer;
    int exit_code = 0;
    bool running = true;
    while (running) {
        const WindowEvents events = window_.pump_events(settings_.window_input ? *settings_.window_input : input_);
        if (events.close_requested) break;
        if (events.pause_changed) hooks_.app_paused ? hooks_.app_paused(events.paused) : engine_.pause_app(events.paused);
        if (events.toggle_fullscreen) window_.set_fullscreen(!window_.fullscreen());
        // Comes after the fullscreen switch, so the size read is the one the window has then.
        if (events.resized || events.toggle_fullscreen) apply_surface_size();
        if (hooks_.keep_screen_awake) window_.allow_screen_saver(!hooks_.keep_screen_awake());
        if (events.minimised) {
            window_.wait_for_events(minimised_poll_ms);
            // Without this the next tick would count the time spent waiting as part of a frame.
            timer.reset();
            continue;
        }

        const FrameTimer::Frame frame = timer.tick();
        if (!hooks_.step_game) {
            // The engine gets both the capped and the real time; the step_game hook below gets
            // only the real one.
            engine_.step_frame(frame.frame_seconds, frame.real_seconds);
        } else if (!hooks_.step_game(frame.real_seconds)) {
            renderer_.on_render();
        }

        if (events.screenshot && !settings_.screenshot_folder.empty()) {
            save_screenshot(next_screenshot_path(settings_.screenshot_folder));
        }
        // Counted from the timer's making, which reset does not move. The picture is taken before
        // the swap, and the loop still finishes this turn.
        if (settings_.screenshot_file && timer.elapsed() >= settings_.screenshot_after_seconds) {
            if (!save_screenshot(*settings_.screenshot_file)) exit_code = 1;
            running = false;
        }
        window_.swap_buffers();
        if (settings_.max_frames_per_second > 0.0 && !window_.vsync()) {
            // At a limit of 60 a frame is due 16.7 ms after the last tick, so one that took 10 ms
            // waits about 6.7 ms.
            timer.wait_until_next(1.0 / settings_.max_frames_per_second);
        }
        if (hooks_.quit_requested && hooks_.quit_requested()) running = false;
    }
    engine_.quit_app();
    return exit_code;
}

}  // namespace engine
