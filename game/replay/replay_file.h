#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input_recording.h"
#include "game/store_keys.h"

namespace game::replay {

/// The version of the replay text this build writes and the only one it reads (docs/replays.md).
inline constexpr int format_version = 2;

/// The store keys whose values change how a level run goes (the tutorial, the countdown's
/// skip, the level bookkeeping, the coin balance the rewards add to): a replay keeps their
/// values at the start of the run and puts them back before it plays. The bike has its own line.
inline constexpr std::array play_keys{keys::Tutorial,        keys::RestartButtonClicked, keys::UnlockLevel,
                                      keys::UnlockLevelValue, keys::SaveLevelValue,      keys::Coins,
                                      keys::OneTimeWatchAd};

/// One recorded level run: where it was ridden, with what, and every input.
struct Replay {
    /// The version of the game that recorded it (build_version()).
    std::string build;
    int level = 0;
    int bike = 0;
    /// The play keys' values when the run started, in play_keys order.
    std::vector<std::pair<std::string, int>> preferences;
    /// The screen the run was played on, pixels: the layout the recorded taps land in.
    int screen_width = 1280;
    int screen_height = 720;
    /// The engine as the run found it (a run reached through the menu starts mid-session):
    /// where the next physics step falls, the time scale and the random numbers' state.
    double physics_phase = 0.0;
    double time_scale = 1.0;
    engine::Random::State random = engine::Random().state();
    engine::InputRecording inputs;
};

/// The version this program was built as, for the replay's "build" line.
std::string build_version();

/// The replay as text: a header, the frame times, the inputs, and a checksum line.
std::string write_replay(const Replay& replay);

/// A replay read from its text, or why it was refused ("truncated: ...", "damaged: ...",
/// "replay format version 2; this build reads version 1", "line 7: ...").
struct ReplayRead {
    std::optional<Replay> replay;
    std::string error;
    explicit operator bool() const { return replay.has_value(); }
};

/// Never throws: every fault in the text comes back as a reason.
ReplayRead read_replay(std::string_view text);

}  // namespace game::replay
