#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/level_run/level_report.h"
#include "content/level_scene/level_scene.h"
#include "game/replay/replay_file.h"

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace content {

/// FNV-1a over every rigid body's name, position, rotation and velocities, bit for bit.
std::uint64_t state_hash_of(const engine::World& world);

/// Why this build cannot play the replay as it was recorded (a flag of the game it does not have), if it cannot.
std::optional<std::string> replay_fault(const game::replay::Replay& replay);
/// Puts back what the run found when it was recorded: the replay's preferences and bike in the
/// engine's store, its screen size in the UI, its physics phase and time scale in the clock and its
/// random numbers' state. The engine is then ready for the level to be opened.
void restore_replay_start(engine::Engine& engine, const game::replay::Replay& replay);
/// A replay's header for a run of `level` starting now: this build, the bike and the play keys as
/// the engine's store holds them, the UI's screen size, the clock's physics phase and time scale and
/// the random numbers' state. Its inputs are left empty.
game::replay::Replay replay_header(engine::Engine& engine, int level);
/// The finish line has been crossed in the level run under way (cleared as a level starts).
bool level_finished();
/// A "REPLAY" caption beside the level clock, over everything, kept through scene loads.
void show_replay_caption(engine::World& world);

struct LevelRunSettings {
    int level = 0;
    /// The bike the scripted rider rides (a replay brings its own).
    int bike = 0;
    LevelSource levels = load_level;
    /// Where the run finds the ghost it rides beside and keeps its own at a new best (with the
    /// store in memory, every finish is one); empty: no ghosts.
    std::filesystem::path ghosts_folder = {};
};

/// A level played headless at full speed, with no window and no sound: the level
/// scene entered as `nocturne --level N` enters it, the player's store and the
/// phone's services in memory, so nothing on disk is read or written. One run
/// per object; the game's statics are reset before and after.
class LevelRun {
public:
    explicit LevelRun(LevelRunSettings settings);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    /// The scripted rider rides from the countdown until the level is finished or
    /// failed, lets go, and the run goes on a little (the panels, the rewards).
    LevelReport ride_with_bot();
    /// Plays the recording's every frame, with its preferences and bike, and nothing
    /// else. A recording of another level is refused: the report is then empty and
    /// `error` says why.
    LevelReport play(const game::replay::Replay& replay);

    /// Why play refused its recording.
    const std::string& error() const { return error_; }
    /// What this run's input was, as a replay (after ride_with_bot or play).
    game::replay::Replay recording() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    std::string error_;
};

}  // namespace content
