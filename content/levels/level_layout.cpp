#include "content/levels/level_layout.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

namespace content {

namespace {

// The follow camera sits this far in front of the bike and above it (its defaults).
constexpr float camera_distance = 10.0f;
constexpr float camera_height = 5.0f;
// The track's near edge: TrackBuilder lays every piece 3 m deep about z = 0.
constexpr float track_near_edge = -1.5f;

}  // namespace

std::optional<std::string> flat_ground_problem(std::span<const PieceDef> pieces, float x0, float x1) {
    std::vector<const PieceDef*> grounds;
    for (const PieceDef& piece : pieces) {
        if (piece.type == PieceType::ground) {
            grounds.push_back(&piece);
        } else if (piece.x < x1 && piece.end() > x0) {
            return fmt::format("the {} from x {} to {} is in the way", piece_type_name(piece.type), piece.x, piece.end());
        }
    }
    std::sort(grounds.begin(), grounds.end(), [](const PieceDef* a, const PieceDef* b) { return a->x < b->x; });
    // Sweep the ground pieces from the left: each must carry on where the covered stretch ends.
    float covered = x0;
    for (const PieceDef* ground : grounds) {
        if (ground->x > covered) break;
        covered = std::max(covered, ground->end());
        if (covered >= x1) return std::nullopt;
    }
    return fmt::format("there is no ground at x {}", covered);
}

float front_depth_for_height(float height) {
    // The sight line falls from the camera (z = -distance, y = height) to the track's near edge (y = 0).
    return track_near_edge - height * (camera_distance + track_near_edge) / camera_height;
}

}  // namespace content
