// The best time of the level and bike: the time to beat in the HUD, and the finish's time and medal
// on the complete panel.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/records/best_time.h"
#include "game/level/game_play.h"
#include "game/records/medals.h"
#include "game/level/timer_game.h"
#include "game/prefs.h"

namespace game {

void GamePlay::RecordFinishTime() {
    if (finishTimed) return;
    finishTimed = true;
    TimerGame* timer = TimerGame::Instance.get();
    if (!timer) return;
    engine::Engine& app = engine();
    platform::PreferencesStore& prefs = preferences(app);
    const int bike = prefs.get_int(keys::SaveBikeValue);
    const int time = best_time::to_hundredths(timer->riddenSeconds);
    std::string best_line;
    std::string medal_line;
    if (revived) {
        // A revive put time back on the clock: the run is finished but it is not a fair time.
        best_line = "REVIVED RUN: NO BEST TIME";
    } else {
        const int before = best_time::stored(prefs, currentLevelIndex, bike);
        if (best_time::record(prefs, currentLevelIndex, bike, time)) {
            newBestTime = time;
            best_line = "NEW BEST " + best_time::format(time);
            app.log().info("New best time " + best_time::format(time));
        } else {
            best_line = "TIME " + best_time::format(time) + "   BEST " + best_time::format(before);
        }
        const medals::Medal won = medals::medal_for(time, medals::thresholds(currentLevelIndex, timer->startingSeconds));
        if (won != medals::Medal::none) medal_line = std::string(medals::name(won)) + " MEDAL";
    }
    if (engine::Text* text = BestTimeText.get()) text->set_text(best_line);
    if (engine::Text* text = MedalText.get()) text->set_text(medal_line);
}

void GamePlay::ShowTimeToBeat() {
    engine::Text* text = TimeToBeatText.get();
    if (!text) return;
    platform::PreferencesStore& prefs = preferences(engine());
    const int best = best_time::stored(prefs, currentLevelIndex, prefs.get_int(keys::SaveBikeValue));
    text->set_text(best > 0 ? "BEST " + best_time::format(best) : "");
}

}  // namespace game
