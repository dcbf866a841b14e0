#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"

namespace engine {
class AudioSource;
}

namespace game {

/// A checkpoint trigger along a level. The first one the bike touches is
/// recorded silently as the start; every later one is collected and becomes
/// the respawn point. `Reset()` is the respawn itself.
class Checkpoint : public engine::Behaviour {
public:
    /// The respawn point: the last checkpoint recorded (its object).
    static inline engine::ObjectRef lastPoint;
    /// The last checkpoint collected after the first one; a revive needs it.
    static inline engine::ObjectRef SavingReward;
    /// The bike template that Reset() copies.
    static inline engine::Template moto;
    /// The bike created by the last Reset().
    static inline engine::ObjectRef temp;
    /// The next qualifying touch is the silent first one.
    static inline bool oneTime = false;

    /// Tag of the bike part that collects the checkpoint.
    std::string tagToCheck = "Player";
    /// The bike template to respawn with, as seeded when the checkpoint starts.
    engine::Template motorcycleTemplate;

    engine::Ref<engine::AudioSource> audioSource;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    /// Places a fresh bike upright at the last checkpoint while tries remain,
    /// and restores the in-play objects after a paid revive.
    static void Reset();
    /// The start values, as a new run of the program has them.
    static void reset_statics();

private:
    engine::Routine Delay();
    void choose_template_by_saved_bike();
};

}  // namespace game
