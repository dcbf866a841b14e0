/*
 * Puts a light on the renderer's list of lights when it enters and takes it off when it leaves.
 */
#include "engine/render/light.h"

#include "engine/render/renderer.h"

namespace engine {

void Light::enter(Renderer& renderer) { renderer.lights().add(this); }
void Light::leave(Renderer& renderer) { renderer.lights().remove(this); }

}  // namespace engine
