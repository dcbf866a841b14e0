#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
struct Collision;
struct PointerEvent;

/// Game logic attached to an object. The engine calls the hooks below, only
/// while the behaviour is enabled and its object active in the hierarchy,
/// in the order the behaviours were created.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool active_and_enabled() const;

    /// Starts a timed routine hosted on this behaviour's object. It runs at
    /// once up to its first wait.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle routine);
    /// Stops every routine hosted on this behaviour's object.
    void stop_all_routines();

    /// When the object is created, or first made active.
    virtual void on_create() {}
    /// Before the behaviour's first frame step.
    virtual void on_start() {}
    // The three hooks the world calls every frame or step: left as they are here, the first call
    // tells the world to call this behaviour's no more. An override never calls them.
    virtual void on_frame_step() { unused_hooks_ |= frame_step_hook; }
    /// Every fixed physics step, before the physics world moves.
    virtual void on_physics_step() { unused_hooks_ |= physics_step_hook; }
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_app_pause(bool /*paused*/) {}
    virtual void on_app_quit() {}
    virtual void on_after_render() { unused_hooks_ |= after_render_hook; }
    virtual void on_destroy() {}
    /// A message sent by name to the object; return true when it was handled.
    virtual bool on_message(std::string_view /*name*/, int /*argument*/) { return false; }
    /// Drag notifications of a scroll rectangle on the same object.
    virtual void on_begin_drag(const PointerEvent& /*event*/) {}
    virtual void on_drag(const PointerEvent& /*event*/) {}
    virtual void on_end_drag(const PointerEvent& /*event*/) {}

private:
    friend class World;

    // Bits of unused_hooks_.
    static constexpr unsigned frame_step_hook = 1u << 0;
    static constexpr unsigned physics_step_hook = 1u << 1;
    static constexpr unsigned after_render_hook = 1u << 2;

    /// The hooks of the three above that this behaviour's class leaves as they are.
    unsigned unused_hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    // Whether on_enable has run without a matching on_disable.
    bool enable_notified_ = false;
    std::size_t index_in_world_ = 0;
};

}  // namespace engine
