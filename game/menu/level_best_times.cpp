/*
 * Writes the best time and medal beside each level whenever the panel is enabled, looking both up
 * anew so that a change of bike or a new record shows.
 */
#include "game/menu/level_best_times.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/records/best_time.h"
#include "game/records/medals.h"
#include "game/prefs.h"

namespace game {

void LevelBestTimes::on_enable() { Refresh(); }

void LevelBestTimes::Refresh() {
    platform::PreferencesStore& prefs = preferences(engine());
    const int bike = prefs.get_int(keys::SaveBikeValue);
    for (const Line& line : lines) {
        engine::Text* text = line.text.get();
        if (!text) continue;
        const int best = best_time::stored(prefs, line.levelIndex, bike);
        std::string shown;
        // With no stored time the string stays empty and is still written below, which clears what
        // another bike left there.
        if (best > 0) {
            shown = best_time::format(best);
            const medals::Medal medal = medals::medal_for(best, medals::thresholds(line.levelIndex, line.clockSeconds));
            if (medal != medals::Medal::none) {
                shown += ' ';
                shown += medals::name(medal);
            }
        }
        text->set_text(shown);
    }
}

}  // namespace game
