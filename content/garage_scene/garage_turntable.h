#pragma once

#include "engine/core/behaviour.h"

namespace content {

/// Turns the garage's stand slowly about the vertical, in scaled time.
class GarageTurntable : public engine::Behaviour {
public:
    float degrees_per_second = 24.0f;
    void on_frame_step() override;
};

}  // namespace content
