#pragma once

// The small presentation behaviours of the level world: blinking, spinning and scrolling props.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// Blinks the object's first child: on for a second, off for a second, in
/// real time, so it keeps blinking through a pause.
class SkullLighting : public engine::Behaviour {
public:
    void on_start() override;

private:
    engine::Routine blink();
};

/// Spins the object about the world axes, degrees per second of game time.
class KunaiRotation : public engine::Behaviour {
public:
    float xSpeed = 0.0f;
    float ySpeed = 0.0f;
    float zSpeed = 0.0f;

    void on_frame_step() override;
};

/// Scrolls the "_MainTex" texture of the object's own material along u with game time.
class environmentmovement : public engine::Behaviour {
public:
    /// Texture widths per second.
    float scrollSpeed = 0.5f;
    /// The object's renderer, taken at start.
    engine::Ref<engine::MeshRenderer> rend;

    void on_start() override;
    void on_frame_step() override;
};

}  // namespace game
