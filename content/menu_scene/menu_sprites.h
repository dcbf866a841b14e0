#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Names of the menu's pictures in the UI's sprite registry.
namespace menu_sprite {

inline constexpr const char* sound_on = "menu/sound_on";
inline constexpr const char* sound_off = "menu/sound_off";
inline constexpr const char* music_on = "menu/music_on";
inline constexpr const char* music_off = "menu/music_off";
inline constexpr const char* vibration_on = "menu/vibration_on";
inline constexpr const char* vibration_off = "menu/vibration_off";
inline constexpr const char* ghosts_on = "menu/ghosts_on";
inline constexpr const char* ghosts_off = "menu/ghosts_off";
/// A padlock, on the corner of a level's tombstone.
inline constexpr const char* lock = "menu/lock";
/// A dark veil over a locked level's tombstone, the same size as the tombstone picture.
inline constexpr const char* lock_veil = "menu/lock_veil";
/// An amber glow round a level's tombstone, the same size as the tombstone picture.
inline constexpr const char* highlight = "menu/highlight";
/// A soft moonlit glow behind the page on show.
inline constexpr const char* page_glow = "menu/page_glow";
/// The page icons: small for the other pages, larger and lit for the current one.
inline constexpr const char* page_icon = "menu/page_icon";
inline constexpr const char* page_icon_current = "menu/page_icon_current";
inline constexpr const char* arrow_left = "menu/arrow_left";
inline constexpr const char* arrow_right = "menu/arrow_right";

}  // namespace menu_sprite

/// Makes the menu's pictures, and the level scene's (the tombstones and the
/// pad), known to the UI and to the renderer when there is one.
void add_menu_sprites(engine::Engine& engine);

}  // namespace content
