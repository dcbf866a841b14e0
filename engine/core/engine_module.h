#pragma once

namespace engine {

/// A subsystem plugged into the frame: physics, input, UI, audio, rendering,
/// platform services. Each hook runs at its place in the frame order, for
/// every module in the order they were added.
class EngineModule {
public:
    EngineModule() = default;
    EngineModule(const EngineModule&) = delete;
    EngineModule& operator=(const EngineModule&) = delete;
    virtual ~EngineModule() = default;

    /// Start of a frame, after the clock moved: input and UI events are read here.
    virtual void on_frame_begin() {}
    /// One fixed step, after the behaviours' physics-step hooks.
    virtual void on_physics_step(double /*step_seconds*/) {}
    /// After the frame-step hooks and the routine pass: draw.
    virtual void on_render() {}
    /// A scene load is taking effect: the old scene's objects are gone, the new one's not yet built.
    virtual void on_scene_loading() {}
    /// A scene load has just taken effect and the new scene's objects exist.
    virtual void on_scene_loaded() {}
    /// The app went to the background (`paused`) or came back, between frames; before the behaviours hear of it.
    virtual void on_app_pause(bool /*paused*/) {}
};

}  // namespace engine
