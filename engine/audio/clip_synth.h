#pragma once

#include "engine/audio/synth.h"

// The game's clips, each made in code into a buffer of the length and kind
// (loop or one-shot) that the registry's recipe gives it.
namespace engine::synth {

// Signals and jingles (clips_signals.cpp).
void countdown_beep(Buffer& out);
void bell(Buffer& out);
void button_tap(Buffer& out);
void coin_tick(Buffer& out);
void coin_roll(Buffer& out);
void coin_total(Buffer& out);
void checkpoint(Buffer& out);
void level_complete(Buffer& out);
void level_fail(Buffer& out);

// Hits and traps (clips_impacts.cpp).
void crash(Buffer& out);
void bone_crack(Buffer& out);
void trap_whoosh(Buffer& out);
void arrow_twang(Buffer& out);
void explosion(Buffer& out);

// Engine, crowd and night (clips_ambience.cpp). The engine loop is built
// round a one-second cycle.
void engine_loop(Buffer& out);
void crowd_groan(Buffer& out);
void ghost_wail(Buffer& out);
void graveyard_night(Buffer& out);

// Music (clips_music.cpp): pieces in parts of four bars of four beats, at 96
// and 72 beats a minute; each part loops on its own and joins any other.
inline constexpr int bars_per_part = 4;
inline constexpr int music_level_parts = 4;
inline constexpr int music_menu_parts = 3;
inline constexpr double music_level_part_seconds = bars_per_part * 4 * 60.0 / 96.0;
inline constexpr double music_menu_part_seconds = bars_per_part * 4 * 60.0 / 72.0;
void music_level_part(Buffer& out, int part);
void music_menu_part(Buffer& out, int part);

}  // namespace engine::synth
