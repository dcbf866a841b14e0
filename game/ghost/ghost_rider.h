#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "game/ghost/ghost_track.h"

namespace game::ghost {

/// The ghost of the best run: a copy of the live bike's look, drawn in `GhostMaterial` and moved
/// each frame to the poses of the level and bike's ghost file, at the physics step the game has
/// reached since the level clock started (docs/replays.md). Its objects carry renderers only: no body, no collider, no sound. It reads
/// the ghost switch and the chosen bike and writes nothing; a missing switch-off, shelf or file
/// shows no ghost, and a refused file says why in the log.
class GhostRider : public engine::Behaviour {
public:
    /// Every drawn piece of the ghost: pale and translucent.
    engine::MaterialHandle GhostMaterial;
    /// Metres the ghost rides further from the camera than the player (+z), so it reads as
    /// riding beside the bike rather than inside it.
    float DepthOffset = 0.0f;

    void on_start() override;
    void on_physics_step() override;
    void on_frame_step() override;

    /// A ghost was read and built for this run.
    bool has_ghost() const { return !parts_.empty(); }
    /// The ghost is drawn this frame.
    bool shown() const;
    const GhostTrack& track() const { return track_; }
    /// The step of the track shown this frame.
    int shown_step() const { return steps_; }
    /// The ghost's object for each part, in the track's order.
    const std::vector<engine::ObjectRef>& parts() const { return parts_; }

private:
    /// The track of this level and bike, or nothing (the reason logged when it was refused).
    std::optional<GhostTrack> read_track();
    void build_look(engine::Object& bike);
    void copy_look(const engine::Object& from, engine::Object& to);

    GhostTrack track_;
    /// Holds every part of the ghost; hidden once the ghost has finished.
    engine::ObjectRef look_;
    std::vector<engine::ObjectRef> parts_;
    bool started_ = false;
    /// Physics steps since the level clock started.
    int steps_ = 0;
};

}  // namespace game::ghost
