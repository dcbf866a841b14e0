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

// Music (clips_music.cpp): four bars of four beats each, at 96 and 72 beats a minute.
inline constexpr double music_level_seconds = 16 * 60.0 / 96.0;
inline constexpr double music_menu_seconds = 16 * 60.0 / 72.0;
void music_level(Buffer& out);
void music_menu(Buffer& out);

}  // namespace engine::synth
