#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
}

namespace game {

/// The trigger over the rider's body: touching the finish wins the level,
/// touching anything but a checkpoint is a crash. The bike controller turns
/// the crash flag into a ragdoll in its next frame.
class BodyTrigger : public engine::Behaviour {
public:
    /// The bone-crack source of the current rider, shared so the sound switch can mute it.
    static inline engine::Ref<engine::AudioSource> bonesCrackSC;
    /// The current rider has touched the finish; cleared when a body trigger starts.
    static inline bool finish = false;
    /// A level has been finished in this level run; cleared when a level run starts.
    static inline bool isFinished = false;

    // Clip names of the three crash sounds.
    std::string bonesCrackSound = "bone_crack";
    std::string hitSound = "crash";
    std::string oohCrowdSound = "crowd_groan";

    engine::Ref<engine::AudioSource> hitSC, oohCrowdSC;
    /// This rider has touched the finish.
    bool isLevelComplete = false;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_frame_step() override;

    /// The start values, as a new run of the program has them.
    static void reset_statics();

private:
    void win();
    void crash_into_something();
};

}  // namespace game
