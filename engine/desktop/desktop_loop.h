#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

class DesktopWindow;
class Engine;
class Input;
class Renderer;
class UiSystem;

struct DesktopLoopSettings {
    /// Where F12 puts its pictures (the data directory).
    std::filesystem::path screenshot_folder;
    /// When set, the loop writes this PNG once `screenshot_after_seconds` of
    /// real time have passed, then quits.
    std::optional<std::filesystem::path> screenshot_file;
    double screenshot_after_seconds = 0.0;
    /// Without vsync the loop waits so frames come no faster than this; 0 runs flat out.
    double max_frames_per_second = 0.0;
    /// When set, the window's keys and pointers go here instead of to the game's input:
    /// a replay drives the game, the window only its controls.
    Input* window_input = nullptr;
};

/// What the app outside the engine tells the loop each frame.
struct DesktopLoopHooks {
    /// The game asked to quit (the device services' quit).
    std::function<bool()> quit_requested;
    /// The game wants the screen kept awake.
    std::function<bool()> keep_screen_awake;
    /// When set, steps the game in place of the measured frame (a replay steps by its
    /// recording); given the real seconds of the window's frame. False when it stepped
    /// nothing: the loop then draws the frame as it stands.
    std::function<bool(double real_seconds)> step_game;
    /// When set, hears the window going to the background and back in place of the
    /// engine's pause_app (a replay's pauses are in its recording).
    std::function<void(bool paused)> app_paused;
};

/// The desktop's frame loop: pump the window's events into the input, step
/// the engine by the measured frame time, show the frame; hold the game while
/// the window is in the background, save screenshots, and quit on close.
class DesktopLoop {
public:
    /// The engine must hold the input and renderer modules (and the UI's, when given).
    DesktopLoop(Engine& engine, DesktopWindow& window, Input& input, Renderer& renderer, UiSystem* ui,
                DesktopLoopSettings settings, DesktopLoopHooks hooks = {});

    /// Runs until the window closes, the game quits or the requested
    /// screenshot is written. The quit hooks have run when it returns.
    /// Returns 0, or 1 when the requested screenshot could not be written.
    int run();

private:
    void apply_surface_size();
    bool save_screenshot(const std::filesystem::path& path);

    Engine& engine_;
    DesktopWindow& window_;
    Input& input_;
    Renderer& renderer_;
    UiSystem* ui_;
    DesktopLoopSettings settings_;
    DesktopLoopHooks hooks_;
};

}  // namespace engine
