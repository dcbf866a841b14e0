#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

class UiSystem;

/// Follows each pointer from down to up: which button it captured, which
/// scroll rectangle it may drag, and whether the drag has begun.
class PointerRouter {
public:
    explicit PointerRouter(const UiSystem& system) : system_(system) {}

    void down(int pointer_id, Vec2 position);
    void move(int pointer_id, Vec2 position);
    void up(int pointer_id, Vec2 position);

    bool is_down(int pointer_id) const;
    Vec2 position_of(int pointer_id) const;
    /// The pointer that is down and captured a button that passes `test`, if any.
    std::optional<int> holder_of(const std::function<bool(const Button&)>& test) const;

private:
    struct Pointer {
        bool down = false;
        Vec2 position{0.0f};
        Vec2 press_position{0.0f};
        Ref<Button> captured;
        // Whether the captured button's press listeners ran (so its release must follow).
        bool press_notified = false;
        Ref<ScrollRect> scroll;
        bool dragging = false;
    };

    static PointerEvent event_for(int pointer_id, const Pointer& pointer, Vec2 delta);
    /// The scroll rectangle this pointer may drag, while it exists and is active.
    static ScrollRect* live_scroll(const Pointer& pointer);
    /// Lets go of the captured button: its release when its press was notified, never a click.
    static void release_capture(Pointer& pointer);

    const UiSystem& system_;
    // Node-based, so a listener that starts another pointer leaves this one's entry in place.
    std::map<int, Pointer> pointers_;
};

}  // namespace engine
