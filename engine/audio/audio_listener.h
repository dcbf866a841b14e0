#pragma once

#include "engine/core/behaviour.h"

namespace engine {

/// Where spatial sounds are heard from: usually on a camera. Of the listeners
/// that are enabled on active objects, the one enabled last is heard; with
/// none, spatial sources sound flat, as 2D ones do.
class AudioListener : public Behaviour {
protected:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace engine
