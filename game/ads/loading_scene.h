#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace game {

/// Opens the main menu a fixed wait after its scene starts: 1 s, 4 s and 1 s of
/// scaled time, then build index 1. It shows no advert and needs nothing else
/// in its scene or in the run, so any scene may carry it.
class LoadingScene : public engine::Behaviour {
public:
    void on_start() override;
    engine::Routine LoadScene();
};

}  // namespace game
