#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

/// The badge of the level being played: one image per level index, all
/// placed hidden; the one of this run's level is shown when the scene starts.
class CurrentLevelDetection : public engine::Behaviour {
public:
    std::vector<engine::ObjectRef> LevelImages;

    /// Needs the level controller started first; the level scene creates it first.
    void on_start() override;
};

}  // namespace game
