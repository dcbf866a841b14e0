#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

/// The finishing cut scene of a level that ends with one: when its object
/// starts it shows the display bike, picks one of four cameras at random and,
/// 4 s of game time later, completes the level.
class CutSceneBike : public engine::Behaviour {
public:
    /// Display bikes, shown by the "Bike1" to "Bike3" switches.
    engine::ObjectRef Bike1, Bike2, Bike3;
    engine::ObjectRef Camera1, Camera2, Camera3, Camera4;

    void on_start() override;

    /// Waits 4 s, then calls the level controller's LevelCompleteAction().
    engine::Routine LevelComplete_Co();

private:
    void show_display_bike();
    void pick_camera();
};

// Markers a level may carry that do nothing in play.

/// A boost pad's marker; its speed is kept as placed.
class Nitro : public engine::Behaviour {
public:
    float NitroSpeed = 0.0f;
};
class Detection : public engine::Behaviour {};
class EndLevel : public engine::Behaviour {};
class CheckLevelFifteen : public engine::Behaviour {};

}  // namespace game
