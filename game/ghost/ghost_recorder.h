#pragma once

#include "engine/core/behaviour.h"
#include "game/ghost/ghost_track.h"

namespace game::ghost {

/// Keeps the run under way as a ghost track, one pose of every part of the live bike per physics
/// step from the start of the level clock to the finish; when the finish sets a new best time of
/// the level and bike, writes it to the data directory's ghosts (platform::FileShelf), replacing
/// the slower one. Room for a run as long as the level's clock is taken at the start, so riding
/// allocates nothing. Reads the level controller and the chosen bike; writes no store key, sends
/// no event.
class GhostRecorder : public engine::Behaviour {
public:
    void on_start() override;
    void on_physics_step() override;
    void on_frame_step() override;

    const GhostTrack& track() const { return track_; }
    /// The run has been written as the ghost of its level and bike.
    bool kept() const { return kept_; }

private:
    void take_poses();

    GhostTrack track_;
    std::size_t most_poses_ = 0;
    bool started_ = false;
    /// The finish was crossed, or the run outgrew its room: nothing more is taken.
    bool stopped_ = false;
    bool kept_ = false;
};

}  // namespace game::ghost
