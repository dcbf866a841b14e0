/*
 * Combines the enabled switch, attachment and the object's activation into on_live_changed calls,
 * and joins or leaves the renderer's lists on attaching and detaching.
 */
#include "engine/render/render_component.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {

void RenderComponent::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    // Liveness is compared before and after, so switching a component on an inactive object
    // notifies nobody.
    const bool was_live = live();
    enabled_ = enabled;
    if (live() != was_live) on_live_changed(!was_live);
}

bool RenderComponent::live() const { return enabled_ && alive() && object().active_in_hierarchy(); }

void RenderComponent::on_attached() {
    renderer_ = engine().module<Renderer>();
    // Entering comes first, so a component that starts live is already joined when it is told.
    if (renderer_) enter(*renderer_);
    if (live()) on_live_changed(true);
}

void RenderComponent::on_activation_changed(bool active_in_hierarchy) {
    if (enabled_) on_live_changed(active_in_hierarchy);
}

void RenderComponent::on_detached() {
    if (renderer_) leave(*renderer_);
    renderer_ = nullptr;
}

}  // namespace engine
