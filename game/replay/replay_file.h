#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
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

/// A full-screen advert that was already up when the run began (the menu's, shown on the way in):
/// the run's first taps close it, so a replay puts one like it up first.
struct AdvertAtStart {
    /// The network that served it and what it was ("Primo", "interstitial").
    std::string network;
    std::string kind;
    /// Seconds it still had to be on screen to count as watched; none when it had no watch time.
    std::optional<double> watch_seconds;
    bool operator==(const AdvertAtStart&) const = default;
};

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
    /// its clock and its random numbers.
    engine::Clock::State clock;
    engine::Random::State random = engine::Random().state();
    std::optional<AdvertAtStart> advert;
    /// The keys, buttons, sticks and tilt held as the run began (engine::Input::held_state).
    std::vector<engine::InputEvent> held;
    /// The pairs of physics layers that did not collide as the run began (the matrix outlives a scene).
    std::vector<std::pair<int, int>> ignored_layers;
    /// The game's flags that outlive a level scene, as the run found them (game::session_flags).
    std::vector<std::pair<std::string, bool>> flags;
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
