/*
 * Drains SDL's event queue and sends each event one of two ways: keys, pointers and gamepad
 * changes are queued on the Input in the order they came, while requests to the window itself are
 * gathered in the WindowEvents handed back. Focus, the minimised state, the fingers held down and
 * the open gamepad are kept in Impl, because they must outlast a single pump. Whether the game
 * should be held is worked out from that state once the queue is empty.
 */
#include "engine/desktop/desktop_window_impl.h"

#include <algorithm>

#include "engine/desktop/sdl_input_map.h"
#include "engine/input/input.h"

namespace engine {

namespace {

/// Window coordinates to drawable pixels (they differ on dense screens).
Vec2 to_drawable(SDL_Window* window, float x, float y) {
    int window_width = 1, window_height = 1, drawable_width = 1, drawable_height = 1;
    SDL_GetWindowSize(window, &window_width, &window_height);
    SDL_GL_GetDrawableSize(window, &drawable_width, &drawable_height);
    // Scales by the ratio of the two sizes: where a window 1280 wide has 2560 drawable pixels, x =
    // 100 becomes 200. The max keeps a size of 0 from dividing by zero.
    return Vec2(x * static_cast<float>(drawable_width) / static_cast<float>(std::max(window_width, 1)),
                y * static_cast<float>(drawable_height) / static_cast<float>(std::max(window_height, 1)));
}

// SDL reports only changes of focus and visibility, so those are remembered in impl; close and
// resize are one-off requests and last for one pump.
void handle_window_event(const SDL_WindowEvent& event, DesktopWindow::Impl& impl, WindowEvents& out) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: out.close_requested = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: impl.focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: impl.focused = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: impl.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: impl.minimised = false; break;
    default: break;
    }
}

}  // namespace

WindowEvents DesktopWindow::pump_events(Input& input) {
    WindowEvents out;
    Impl& impl = *impl_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: out.close_requested = true; break;
        case SDL_WINDOWEVENT: handle_window_event(event.window, impl, out); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key keeps sending key-downs. Dropping the repeats gives one queued press per
            // push, and keeps a held F11 from flipping fullscreen over and over.
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            const std::optional<Key> key = key_for_scancode(event.key.keysym.scancode);
            if (!key) break;
            input.queue(KeyInput{*key, down});
            if (down && *key == Key::f11) out.toggle_fullscreen = true;
            if (down && *key == Key::f12) out.screenshot = true;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as copies from a pretend mouse; the finger events below carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input.queue(PointerInput{0, event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::pressed : PointerPhase::released,
                                     to_drawable(impl.window, static_cast<float>(event.button.x),
                                                 static_cast<float>(event.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.queue(PointerInput{0, PointerPhase::moved,
                                     to_drawable(impl.window, static_cast<float>(event.motion.x),
                                                 static_cast<float>(event.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, not window coordinates, so
            // they scale straight to pixels: 0.5 across 1920 pixels is 960.
            const Vec2 position(event.tfinger.x * static_cast<float>(drawable_width()),
                                event.tfinger.y * static_cast<float>(drawable_height()));
            // The id must be looked up before the erase below, so the release carries the same id
            // as the press. Erasing then frees it: with fingers 1 and 2 down, lifting 1 lets the
            // next touch become 1.
            const int id = impl.pointer_for_finger(event.tfinger.fingerId);
            const PointerPhase phase = event.type == SDL_FINGERDOWN   ? PointerPhase::pressed
                                       : event.type == SDL_FINGERUP ? PointerPhase::released
                                                                    : PointerPhase::moved;
            input.queue(PointerInput{id, phase, position});
            if (phase == PointerPhase::released) impl.fingers.erase(event.tfinger.fingerId);
            break;
        }
        // Here `which` is a device index; in the other controller events it is the instance id,
        // which is what gamepad_id holds.
        case SDL_CONTROLLERDEVICEADDED: impl.open_gamepad(event.cdevice.which, input); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (event.cdevice.which == impl.gamepad_id) impl.close_gamepad(input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.which != impl.gamepad_id) break;
            if (const std::optional<GamepadButton> button = button_for_sdl(event.cbutton.button)) {
                input.queue(GamepadButtonInput{*button, event.type == SDL_CONTROLLERBUTTONDOWN});
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.which != impl.gamepad_id) break;
            if (const std::optional<GamepadAxis> axis = axis_for_sdl(event.caxis.axis)) {
                input.queue(GamepadAxisInput{*axis, axis_value_from_sdl(*axis, event.caxis.value)});
            }
            break;
        default: break;
        }
    }
    // Judged after the whole queue, so focus lost and regained within one pump reports no change.
    // The comparison has to come before impl.paused is overwritten.
    const bool paused = !impl.focused || impl.minimised;
    out.pause_changed = paused != impl.paused;
    impl.paused = paused;
    out.paused = paused;
    out.minimised = impl.minimised;
    return out;
}

}  // namespace engine
