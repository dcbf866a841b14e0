#pragma once

#include "engine/core/component.h"

namespace engine {

class Renderer;

/// A component the renderer keeps track of: cameras, mesh renderers, lights,
/// particle systems, transform animations. It has its own enabled switch and
/// takes part only while it is enabled and its object is active in the
/// hierarchy ("live"). With no Renderer module in the engine it is inert data.
class RenderComponent : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// Enabled, attached, and its object active in the hierarchy.
    bool live() const;

protected:
    /// Join and leave the renderer's lists.
    virtual void enter(Renderer& renderer) = 0;
    virtual void leave(Renderer& renderer) = 0;
    /// live() has just changed (also once on attaching, when it starts live).
    virtual void on_live_changed(bool /*live*/) {}

private:
    void on_attached() final;
    void on_activation_changed(bool active_in_hierarchy) final;
    void on_detached() final;

    Renderer* renderer_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
