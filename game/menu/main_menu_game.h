#pragma once

namespace game {

/// The main menu's controller. Its scene arrives with the menu; the level
/// number it hands to the level scene is already here.
class MainMenuGame {
public:
    /// The level index the level scene plays; not stored, 0 when the app starts.
    static inline int WhichLevelLoad = 0;
};

}  // namespace game
