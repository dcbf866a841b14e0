/*
 * Turns a table of sounds into audio sources and hands them to the level controller. Each row
 * pairs one of the controller's fields with a clip and its playback settings, and one loop builds
 * the source and stores its address in that field.
 */
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "content/level_scene/level_scene.h"
#include "game/level/game_play.h"

namespace content {

namespace {

struct LevelSound {
    // A pointer to member names a field without naming a controller, so one loop can fill them
    // all.
    engine::Ref<engine::AudioSource> game::GamePlay::*field;
    const char* clip;
    float volume;
    bool loop;
    // Rows that leave this out get false; here only GhostSoundEffect sets it.
    bool play_on_start = false;
};

}  // namespace

void add_level_sounds(engine::Engine& engine, game::GamePlay& level) {
    engine::Object& sounds = engine.world().create("Sounds");
    // Rows may share a clip: the three countdown_beep rows make three sources on objects of the
    // same name, so tell them apart by field, not by object name.
    const LevelSound every_sound[] = {
        {&game::GamePlay::LevelCompleteSound, "level_complete", 0.9f, false},
        {&game::GamePlay::LevelFailSound, "level_fail", 0.9f, false},
        {&game::GamePlay::GamePlaySound, "music_level", 0.45f, true},
        {&game::GamePlay::GhostMaleDying, "ghost_wail", 0.5f, false},
        {&game::GamePlay::BikeFallingSound, "crash", 0.8f, false},
        {&game::GamePlay::AxeDownMove, "trap_whoosh", 0.7f, false},
        {&game::GamePlay::AxeFromDown, "trap_whoosh", 0.7f, false},
        // The graveyard at night, from the first shot on, under the music and the engine.
        {&game::GamePlay::GhostSoundEffect, "graveyard_night", 0.3f, true, true},
        {&game::GamePlay::ArrowandAxe, "arrow_twang", 0.8f, false},
        {&game::GamePlay::CheckpointSound, "checkpoint", 0.8f, false},
        {&game::GamePlay::ButtonHitSound, "button_tap", 0.8f, false},
        {&game::GamePlay::ThreeCount, "countdown_beep", 0.8f, false},
        {&game::GamePlay::TwoCount, "countdown_beep", 0.8f, false},
        {&game::GamePlay::OneCount, "countdown_beep", 0.8f, false},
        {&game::GamePlay::GhostChurchBell, "bell", 0.9f, false},
        {&game::GamePlay::ScoreCounter, "coin_roll", 0.7f, true},
        {&game::GamePlay::EndScore, "coin_total", 0.8f, false},
    };
    for (const LevelSound& wanted : every_sound) {
        engine::AudioSourceSettings settings;
        settings.clip = wanted.clip;
        settings.volume = wanted.volume;
        settings.loop = wanted.loop;
        settings.play_on_start = wanted.play_on_start;
        // Each on its own object, so muting or pausing one never touches another.
        engine::Object& holder = engine.world().create(wanted.clip, &sounds);
        // Member access binds before `.*`, so this reads as level.*(wanted.field): for the first
        // row, level.LevelCompleteSound.
        level.*wanted.field = &holder.add_component<engine::AudioSource>(settings);
    }
}

}  // namespace content
