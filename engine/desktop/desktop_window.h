#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class Bitmap;
class Input;

/// What a window asks for smooth edges when the settings leave it to the window.
inline constexpr int default_multisamples = 4;

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    /// Tests and benchmarks draw into a window nobody sees.
    bool hidden = false;
    std::string title = "Nocturne";
    /// Samples a pixel for smooth edges. Unset: `default_multisamples` on a graphics card and none on
    /// a rasteriser on the processor, which pays for every sample in frame rate (4 cost it over half
    /// its frames); set: that many on either. Where the display refuses them the window opens without.
    std::optional<int> multisamples = std::nullopt;
};

/// No display could be opened (no X server, no Wayland, no offscreen driver).
class DisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the window's events asked for since the last pump.
struct WindowEvents {
    bool close_requested = false;
    bool resized = false;
    /// F11 and F12 went down.
    bool toggle_fullscreen = false;
    bool screenshot = false;
    /// The game should be held (window in the background or minimised): set when it changed.
    bool pause_changed = false;
    bool paused = false;
    /// Minimised: nothing shows, so no frame needs stepping.
    bool minimised = false;
};

/// The desktop window with its OpenGL 3.3 core context (current on the
/// creating thread for the window's life) and the first gamepad plugged in.
class DesktopWindow {
public:
    /// Throws DisplayUnavailable when there is no display, std::runtime_error
    /// when the display offers no OpenGL 3.3 core context.
    explicit DesktopWindow(const WindowSettings& settings);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Pixels GL draws into (may differ from the window's size on dense screens).
    int drawable_width() const;
    int drawable_height() const;

    /// Samples a pixel the window's framebuffer has: the count asked for, or 0 where it was refused.
    int multisamples() const;
    /// Frames wait for the screen's refresh (not on offscreen drivers).
    bool vsync() const;
    bool fullscreen() const;
    void set_fullscreen(bool fullscreen);

    /// Turns window events into Input events (keys, gamepad, mouse and touch
    /// as pointers in drawable pixels) and reports what the window asked for.
    WindowEvents pump_events(Input& input);
    /// Sleeps until an event arrives or the time runs out (a minimised window).
    void wait_for_events(int milliseconds);
    void swap_buffers();

    /// Rumbles the gamepad, if one is plugged in.
    void rumble(int milliseconds);
    void allow_screen_saver(bool allow);
    /// The picture the desktop shows for the window (task bar, switcher).
    void set_icon(const Bitmap& picture);

    /// "x11", "wayland", "offscreen"...
    std::string video_driver() const;
    /// The GL renderer's name ("llvmpipe ...", a GPU's name).
    std::string gl_renderer() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
