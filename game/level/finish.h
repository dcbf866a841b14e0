#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace game {

/// The finish-line trigger at the end of a level. The bike's chassis riding in
/// pays the finishing bonus, ends the riding input, shows the banner and the
/// fireworks and parks the camera at the "Lerp" viewpoint; after the
/// celebration the level controller's outcome routine takes over. Every entry
/// of the chassis runs the whole sequence again.
class Finish : public engine::Behaviour {
public:
    void on_trigger_enter(engine::Collider& other) override;

    /// Banner off after 1 s, fireworks off 5 s later, then the outcome routine.
    engine::Routine FireWorksDelay();
};

}  // namespace game
