#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
}

namespace content {

/// A ring of dots that chase each other round while the game is busy: the
/// brightest dot moves on one place at a time and the ones behind it fade.
/// Counts real time, so it turns whatever the time scale.
class SplashSpinner : public engine::Behaviour {
public:
    /// The dots, in order round the ring.
    std::vector<engine::Ref<engine::Image>> dots;
    /// Turns of the ring per second: a calm pace, quick enough to show life.
    double turns_per_second = 0.8;

    void on_frame_step() override;
};

}  // namespace content
