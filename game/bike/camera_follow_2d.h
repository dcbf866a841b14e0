#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

/// The flat follower for bikes in flat mode: keeps the camera over its target,
/// at the camera's own depth, with no damping and no turning.
class CameraFollow2D : public engine::Behaviour {
public:
    /// What to follow; written by the bike controller.
    engine::ObjectRef target;
    /// The follower's own object, captured when it starts.
    engine::ObjectRef cam;

    void on_start() override;
    void on_frame_step() override;
};

}  // namespace game
