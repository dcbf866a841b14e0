// The level buttons' best-time lines: under each caption, the best time on the chosen bike and its medal.
#include <cstddef>

#include "content/level_scene/level_ui_kit.h"
#include "content/levels/level_loader.h"
#include "content/menu_scene/menu_scene.h"
#include "engine/ui/ui.h"
#include "game/menu/level_best_times.h"
#include "game/menu/main_menu_game.h"

namespace content {

void add_level_best_times(engine::Object& level_selection, game::MainMenuGame& menu) {
    auto& best_times = level_selection.add_component<game::LevelBestTimes>();
    for (std::size_t index = 0; index < menu.allButtons.size(); ++index) {
        engine::Button* button = menu.allButtons[index].get();
        if (!button) continue;
        const int level = static_cast<int>(index);
        engine::Text& line = engine::ui::text(button->object(), "BestTime", engine::ui::at({0.5f, 0.0f}, {0, -95}, {300, 50}), "", 32.0f);
        line.set_colour(level_ui::title_colour);
        // A level without a file cannot be finished, so its clock never matters.
        const LevelLoad loaded = load_level(level);
        best_times.lines.push_back({&line, level, loaded ? loaded.level->time : 0.0f});
    }
}

}  // namespace content
