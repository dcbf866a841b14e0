#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game::ghost {

/// Where one part of the bike or its rider was, in world space.
struct PartPose {
    engine::Vec3 position{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A finished run as the ghost rides it: the pose of every part (the bike's rigid bodies, in the
/// order `for_each_part` visits them) at every physics step from the start of the level clock.
struct GhostTrack {
    int level = 0;
    int bike = 0;
    /// The run's finishing time, in hundredths of a second.
    int finish_hundredths = 0;
    int parts = 0;
    /// Step after step, each step's parts in order: poses[step * parts + part].
    std::vector<PartPose> poses;

    int steps() const { return parts > 0 ? static_cast<int>(poses.size()) / parts : 0; }
    std::span<const PartPose> step(int index) const {
        return {poses.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(parts),
                static_cast<std::size_t>(parts)};
    }
};

/// The version of the ghost file this build writes and reads.
inline constexpr int format_version = 1;

/// "level-03-bike-1.ghost": the one ghost of a level and bike.
std::string file_name(int level, int bike);

/// The ghost file: a text first line "nocturne-ghost 1", then the numbers in binary (docs/replays.md).
std::string write_ghost(const GhostTrack& track);

struct GhostRead {
    std::optional<GhostTrack> track;
    /// Why the file was refused.
    std::string error;
    explicit operator bool() const { return track.has_value(); }
};

/// The file whole, or the reason it is refused: another format or version, cut short, a checksum
/// that does not match, counts that do not add up, a pose that is not a number.
GhostRead read_ghost(std::string_view bytes);

}  // namespace game::ghost
