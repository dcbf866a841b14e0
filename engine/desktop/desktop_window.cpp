#include "engine/desktop/desktop_window_impl.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/input/input.h"
#include "engine/render/bitmap.h"

namespace engine {

namespace {

// Rumble strength, of SDL's 0..65535: firm enough to feel, short of rattling the pad.
constexpr Uint16 rumble_strength = 0xC000;

/// Shuts SDL down again and reports what failed, with SDL's own words.
[[noreturn]] void no_display(const std::string& what) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw DisplayUnavailable(what + " (" + reason + "). To run without a display, set SDL_VIDEODRIVER=offscreen.");
}

/// The current context draws on the processor (Mesa's llvmpipe, softpipe or swrast).
bool drawn_in_software() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos;
}

}  // namespace

DesktopWindow::DesktopWindow(const WindowSettings& settings) : impl_(std::make_unique<Impl>()) {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) no_display("cannot open a display");
    // With no display SDL quietly falls back to drawing offscreen, where a
    // player would see nothing at all: take that only when asked for by name.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
        SDL_Quit();
        throw DisplayUnavailable("cannot open a display: no X11 or Wayland display was found. To run without a "
                                 "display, set SDL_VIDEODRIVER=offscreen.");
    }
    // Without gamepad support the keyboard still plays; it is not worth failing for.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const auto open = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        impl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         settings.width, settings.height, flags);
        if (impl_->window) impl_->context = SDL_GL_CreateContext(impl_->window);
    };
    const auto close = [&] {
        if (impl_->context) SDL_GL_DeleteContext(impl_->context);
        if (impl_->window) SDL_DestroyWindow(impl_->window);
        impl_->context = nullptr;
        impl_->window = nullptr;
    };
    // The window opens without samples first: whether the rasteriser runs on the processor is known
    // only from a context, and a software context costs 0.05 s of the launch to make again where a
    // graphics card's costs next to nothing. A display that refuses multisampling keeps it that way.
    open(0);
    const int samples = impl_->context ? settings.multisamples.value_or(drawn_in_software() ? 0 : default_multisamples) : 0;
    if (samples > 0) {
        close();
        open(samples);
        if (!impl_->context) {
            close();
            open(0);
        }
    }
    if (!impl_->window) no_display("cannot open a window");
    if (!impl_->context) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        SDL_Quit();
        throw std::runtime_error("the display offers no OpenGL 3.3 core context: " + error);
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Offscreen drivers cannot sync to a screen; the loop then paces the frames itself.
    impl_->vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
}

DesktopWindow::~DesktopWindow() {
    if (impl_->gamepad) SDL_GameControllerClose(impl_->gamepad);
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

int DesktopWindow::drawable_width() const {
    int width = 0;
    SDL_GL_GetDrawableSize(impl_->window, &width, nullptr);
    return width;
}

int DesktopWindow::drawable_height() const {
    int height = 0;
    SDL_GL_GetDrawableSize(impl_->window, nullptr, &height);
    return height;
}

bool DesktopWindow::vsync() const { return impl_->vsync; }

int DesktopWindow::multisamples() const {
    int buffers = 0;
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    return buffers > 0 ? samples : 0;
}

bool DesktopWindow::fullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::set_fullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopWindow::swap_buffers() { SDL_GL_SwapWindow(impl_->window); }

void DesktopWindow::wait_for_events(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void DesktopWindow::rumble(int milliseconds) {
    if (impl_->gamepad && milliseconds > 0) {
        SDL_GameControllerRumble(impl_->gamepad, rumble_strength, rumble_strength, static_cast<Uint32>(milliseconds));
    }
}

void DesktopWindow::set_icon(const Bitmap& picture) {
    if (picture.empty()) return;
    // SDL copies the pixels: the surface only borrows the bitmap's for this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.bytes().data()), picture.width(), picture.height(), 32,
        picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(impl_->window, surface);
    SDL_FreeSurface(surface);
}

void DesktopWindow::allow_screen_saver(bool allow) {
    if (allow) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

std::string DesktopWindow::video_driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string DesktopWindow::gl_renderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void DesktopWindow::Impl::open_gamepad(int device_index, Input& input) {
    if (gamepad || !SDL_IsGameController(device_index)) return;
    gamepad = SDL_GameControllerOpen(device_index);
    if (!gamepad) return;
    gamepad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad));
    input.queue(GamepadConnection{true});
}

void DesktopWindow::Impl::close_gamepad(Input& input) {
    if (!gamepad) return;
    SDL_GameControllerClose(gamepad);
    gamepad = nullptr;
    gamepad_id = -1;
    input.queue(GamepadConnection{false});
}

int DesktopWindow::Impl::pointer_for_finger(SDL_FingerID finger) {
    const auto found = fingers.find(finger);
    if (found != fingers.end()) return found->second;
    // The lowest id no finger holds now.
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
    fingers.emplace(finger, id);
    return id;
}

}  // namespace engine
