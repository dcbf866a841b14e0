// The level selection: opening the levels reached, marking one, and browsing the level groups.
#include <string>

#include "engine/core/engine.h"
#include "game/menu/main_menu_game.h"
#include "game/menu/scroll_snap_rect.h"
#include "game/prefs.h"
#include "game/scene_refs.h"

namespace game {

namespace {

/// Child 0 of a level button is its highlight, child 1 its lock marker.
constexpr std::size_t highlight_child = 0;
constexpr std::size_t lock_child = 1;

engine::Button* button_at(const std::vector<engine::Ref<engine::Button>>& buttons, int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<std::size_t>(index)].get();
}

void set_child_active(engine::Button* button, std::size_t child, bool active) {
    if (!button) return;
    if (engine::Object* marker = button->object().child(child)) marker->set_active(active);
}

}  // namespace

void MainMenuGame::LevelUnlockingSystem() {
    platform::PreferencesStore& prefs = preferences(engine());
    // The count can pass the last button (the level scene raises it to one past the last level):
    // indices without a button only have their one-shot flag cleared.
    for (int i = 0; i < prefs.get_int(keys::UnlockLevelValue); ++i) {
        const std::string flag = keys::indexed(keys::UnlockLevelValue, i);
        if (prefs.get_int(flag) == 1) prefs.set_int(flag, 0);
        engine::Button* button = button_at(allButtons, i);
        if (!button) continue;
        button->set_interactable(true);
        set_child_active(button, lock_child, false);
    }
}

void MainMenuGame::OnLevelClick(int LevelNumber) {
    WhichLevelLoad = LevelNumber;
    set_child_active(button_at(allButtons, temp), highlight_child, false);
    set_child_active(button_at(allButtons, LevelNumber), highlight_child, true);
    temp = LevelNumber;
    preferences(engine()).set_int(keys::SaveLevelValue, LevelNumber);
    if (engine::Button* confirm = SelectButton.get()) confirm->set_interactable(true);
}

void MainMenuGame::NextLevelInterface(bool isIncrement) {
    LevelIndex += isIncrement ? 1 : -1;
    for (const engine::ObjectRef& group : allButtonsObjects) set_active(group, false);
    // The scene keeps the index inside the groups by locking the group buttons at the ends;
    // a swipe can still carry it past them, and then no group is shown rather than a stray one read.
    if (LevelIndex >= 0 && LevelIndex < static_cast<int>(allButtonsObjects.size())) {
        set_active(allButtonsObjects[static_cast<std::size_t>(LevelIndex)], true);
    }
    if (const ScrollSnapRect* scroller = ScrollSnapRect::Instance.get()) {
        engine().log().info(std::to_string(scroller->_currentPage));
    }
}

}  // namespace game
