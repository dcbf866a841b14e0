#pragma once

#include <memory>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine_module.h"
#include "engine/core/math.h"
#include "engine/ui/draw_item.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/ui_walk.h"
#include "engine/ui/ui_walk.h"

namespace engine {

class Button;
class Canvas;
class Engine;
class Graphic;
class Object;
class PointerRouter;
class ScrollRect;

/// The UI's engine module: the screen, the canvases, the sprites and the
/// pointers. Screen positions are pixels from the top-left corner, y down.
///
/// Pointer input is queued and handled at the start of the next frame, before
/// any behaviour's start or frame step; `process_input` handles it at once.
/// A pointer goes to the topmost graphic under it that catches pointers: the
/// last one drawn (canvases by sort order, then each tree depth first, later
/// siblings over earlier ones) that is enabled, on an active object, a raycast
/// target, inside every mask above it, and not under a canvas group at alpha 0
/// or one that lets pointers through. The button and the scroll rectangle it
/// acts on are the nearest ones on that graphic's object or above it.
class UiSystem : public EngineModule {
public:
    static constexpr Vec2 default_screen_size{1280.0f, 720.0f};
    /// Pointer travel, in screen pixels, before a press becomes a drag: a tap
    /// on a button inside a scroll view stays a tap.
    static constexpr float default_drag_threshold = 10.0f;

    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    Engine& engine() const { return engine_; }
    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 pixels) { screen_size_ = pixels; }
    SpriteRegistry& sprites() { return sprites_; }
    const SpriteRegistry& sprites() const { return sprites_; }
    float drag_threshold() const { return drag_threshold_; }
    void set_drag_threshold(float pixels) { drag_threshold_ = pixels; }

    /// Pointer 0 is the mouse; touches bring their own ids, several at once.
    /// A down for a pointer that is already down counts as a move.
    void pointer_down(int pointer_id, Vec2 screen_position);
    void pointer_move(int pointer_id, Vec2 screen_position);
    void pointer_up(int pointer_id, Vec2 screen_position);
    /// Handles the queued pointer input now, in the order it came.
    void process_input();
    bool is_pointer_down(int pointer_id) const;

    /// The graphic a pointer here would hit, or null.
    Graphic* hit_test(Vec2 screen_position) const;
    /// The same among `elements` (collect_elements of every root canvas in draw order), for a caller
    /// that tests many points a frame and keeps the list.
    static Graphic* hit_test(Vec2 screen_position, const std::vector<UiElement>& elements);
    /// Root canvases on active objects, in draw order (bottom first).
    std::vector<Canvas*> canvases_in_draw_order() const;
    /// The same into `out`, which keeps its storage from one frame to the next.
    void canvases_in_draw_order(std::vector<Canvas*>& out) const { root_canvases_in_draw_order(out); }
    /// Replaces `out` with what to draw, back to front.
    void build_draw_list(std::vector<DrawItem>& out) const;

    enum class PointerAction { down, move, up };
    /// Takes one scripted finger event and applies it now; false when it is
    /// turned away (a second finger while multi-touch is off).
    using PointerDoor = std::function<bool(PointerAction action, int pointer_id, Vec2 screen_position)>;
    /// Where the scripted fingers below go. Unset, they go straight into this
    /// UI's pointer queue; `send_pointers_to_ui` sends them through the input
    /// module, the one door every input of the game passes.
    void set_scripted_pointer_door(PointerDoor door) { scripted_door_ = std::move(door); }

    // Scripted input for tests and the headless harness. It takes the same path
    // as a finger at the centre of the object's rectangle, on a touch id of its
    // own, so a covered button cannot be pressed. When the pointer would not
    // land on the target, nothing is sent and the call returns false.

    /// A tap on the button of `target`; true when the button took the click.
    bool click(Object& target);
    /// The same, on the first active object with that name.
    bool click(std::string_view name);
    /// Puts a finger down on the button of `target` and keeps it there; true when its press listeners ran.
    bool press(Object& target);
    bool press(std::string_view name);
    /// Lifts the finger holding the button of `target`; false when none holds it.
    bool release(Object& target);
    /// The same, for a held button whose object has that name (found even if it was switched off since).
    bool release(std::string_view name);
    /// Drags the scroll rectangle by `canvas_offset` (canvas units) from its centre
    /// in `steps` equal moves, stepping one engine frame of `frame_seconds` after
    /// the press, after each move and after the lift. Call it between frames.
    bool drag(ScrollRect& scroll, Vec2 canvas_offset, int steps,
              double frame_seconds = Clock::default_headless_frame_time);

    /// Clicks the button of `target` as a keyboard shortcut does: no pointer
    /// is involved, but only a button a finger could reach at its centre, and
    /// only while it is interactable. True when its click listeners ran.
    bool activate(Object& target);

    /// Buttons on active objects that are open to the keys' focus, shown or not: none means no
    /// walk of the canvases can find one for the keys.
    int key_focusable_buttons() const { return key_focusable_buttons_; }

    void on_frame_begin() override;

private:
    friend class Button;
    friend class Canvas;
    friend class ScrollRect;

    struct PointerInput {
        PointerAction action;
        int pointer_id;
        Vec2 position;
    };

    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);
    void add_scroll_rect(ScrollRect& scroll);
    void remove_scroll_rect(ScrollRect& scroll);
    /// Lifts the finger holding a button that passes `test`; false when there is none.
    bool lift_holder(const std::function<bool(const Button&)>& test);
    /// A scripted finger event through the door (or straight in); false when it was turned away.
    bool send_scripted(PointerAction action, int pointer_id, Vec2 screen_position);
    /// The lowest touch id (1 and up) that is not down.
    int free_touch_id() const;
    /// The button a pointer here would act on, or null.
    Button* button_under(Vec2 screen_position) const;
    /// The centre of `target` in screen pixels, when a finger there would land on its button.
    std::optional<Vec2> landing_point(const Object& target) const;

    Engine& engine_;
    Vec2 screen_size_ = default_screen_size;
    float drag_threshold_ = default_drag_threshold;
    SpriteRegistry sprites_;
    void root_canvases_in_draw_order(std::vector<Canvas*>& roots) const;

    std::vector<Canvas*> canvases_;  // creation order
    mutable std::vector<Canvas*> draw_canvases_;
    mutable std::vector<UiElement> draw_elements_;
    std::vector<ScrollRect*> scroll_rects_;
    std::vector<PointerInput> queued_;
    std::unique_ptr<PointerRouter> router_;
    PointerDoor scripted_door_;
    int key_focusable_buttons_ = 0;
};

}  // namespace engine
