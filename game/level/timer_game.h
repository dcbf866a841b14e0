#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

/// The level's countdown clock. It runs only while its object is active; at
/// one second left it stops the rider, shows the time-out caption and fails
/// the level, once per run of the clock.
class TimerGame : public engine::Behaviour {
public:
    /// The live timer; set when one starts and the handle is empty or stale.
    static inline engine::Ref<TimerGame> Instance;

    /// Seconds left; the scene sets the start, the last five levels have 300, a revive 150.
    float currentTimeLeft = 180.0f;
    engine::Ref<engine::Text> TimeValue;
    /// The time-out has been reported for this run of the clock.
    bool LevelFailedCheck = false;
    /// Seconds on the clock when it started (the level's own time, or the marathon's).
    float startingSeconds = 0.0f;
    /// Seconds the clock has run this level, over every try; the finishing time is read from it.
    double riddenSeconds = 0.0;

    void on_start() override;
    void on_frame_step() override;
};

/// Holds the global listener volume at 0 while its object is shown.
class TimerSoundStopper : public engine::Behaviour {
public:
    void on_frame_step() override;
};

}  // namespace game
