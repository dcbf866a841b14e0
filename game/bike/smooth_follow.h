#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

/// The level's main camera: follows its target from behind and above with
/// damped yaw and height. Works in the physics step, so the camera moves in
/// physics-step increments whatever the frame rate.
class SmoothFollow : public engine::Behaviour {
public:
    /// What to follow; written by the bike controller.
    engine::ObjectRef target;
    /// Horizontal distance behind the target, in world units.
    float distance = 10.0f;
    /// Height above the target, in world units.
    float height = 5.0f;
    /// Rate of the height approach, per second.
    float heightDamping = 2.0f;
    /// Rate of the yaw approach, per second.
    float rotationDamping = 3.0f;

    void on_physics_step() override;
};

}  // namespace game
