#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

/// The level selection's best-time lines: each time it is shown, every level button reads the best
/// time of its level on the chosen bike and the medal that time holds, or nothing when there is none.
class LevelBestTimes : public engine::Behaviour {
public:
    struct Line {
        engine::Ref<engine::Text> text;
        int levelIndex = 0;
        /// The level's clock, which sets its medals where no scripted ride does.
        float clockSeconds = 0.0f;
    };
    std::vector<Line> lines;

    void on_enable() override;
    /// Fills every line from the store now.
    void Refresh();
};

}  // namespace game
