/*
 * Builds the game's set of clips from one table and looks them up by name. synthesised() runs each
 * recipe's function on a new buffer and adds the finished clip, so all the work is done before it
 * returns; silent() walks the same table but adds zeros of the recipe's length. Both fill the
 * registry through add(), and find() searches what add() stored.
 */
#include <algorithm>
#include <array>

#include "engine/audio/clip.h"
#include "engine/audio/clip_synth.h"

namespace engine {

namespace {

struct Recipe {
    const char* name;
    double seconds;
    bool loops;  // made to be played with loop on: its end runs into its start
    void (*make)(synth::Buffer&);
    float peak;  // of full scale; quieter for sounds that repeat or sit under others
};

// The size must match the rows: an extra row does not compile, while a missing one leaves a recipe
// with a null name and a null `make`.
constexpr std::array<Recipe, 19> recipes{{
    {"engine_loop", 1.0, true, synth::engine_loop, 0.8f},
    {"countdown_beep", 0.3, false, synth::countdown_beep, 0.8f},
    {"bell", 5.0, false, synth::bell, 0.85f},
    {"crash", 1.0, false, synth::crash, 0.9f},
    {"bone_crack", 0.3, false, synth::bone_crack, 0.9f},
    {"crowd_groan", 2.2, false, synth::crowd_groan, 0.8f},
    {"coin_tick", 0.08, false, synth::coin_tick, 0.6f},
    {"coin_roll", 0.5, true, synth::coin_roll, 0.6f},
    {"coin_total", 1.0, false, synth::coin_total, 0.7f},
    {"button_tap", 0.09, false, synth::button_tap, 0.7f},
    {"checkpoint", 1.0, false, synth::checkpoint, 0.7f},
    {"level_complete", 2.2, false, synth::level_complete, 0.8f},
    {"level_fail", 2.2, false, synth::level_fail, 0.75f},
    {"trap_whoosh", 0.7, false, synth::trap_whoosh, 0.8f},
    {"arrow_twang", 0.8, false, synth::arrow_twang, 0.85f},
    {"explosion", 2.5, false, synth::explosion, 0.95f},
    {"ghost_wail", 8.0, true, synth::ghost_wail, 0.7f},
    {"music_level", synth::music_level_seconds, true, synth::music_level, 0.7f},
    {"music_menu", synth::music_menu_seconds, true, synth::music_menu, 0.7f},
}};

}  // namespace

ClipRegistry ClipRegistry::synthesised() {
    ClipRegistry registry;
    for (const Recipe& recipe : recipes) {
        synth::Buffer buffer(recipe.seconds, recipe.loops);
        recipe.make(buffer);
        registry.add(synth::finish(recipe.name, buffer, recipe.peak));
    }
    return registry;
}

ClipRegistry ClipRegistry::silent() {
    ClipRegistry registry;
    for (const Recipe& recipe : recipes) {
        AudioClip clip;
        clip.name = recipe.name;
        // Real zeros, so frames() gets the clip's length from the sample count, as it does for any
        // clip without a sequence.
        clip.samples.assign(synth::Buffer::frame_at(recipe.seconds), 0);
        registry.add(std::move(clip));
    }
    return registry;
}

void ClipRegistry::add(AudioClip clip) {
    // The search ends before `clip` is moved from, so its name is still there to compare. A match
    // is overwritten in place, which keeps names unique and their order unchanged.
    auto same = std::find_if(clips_.begin(), clips_.end(), [&](const AudioClip& c) { return c.name == clip.name; });
    if (same != clips_.end()) {
        *same = std::move(clip);
    } else {
        clips_.push_back(std::move(clip));
    }
}

const AudioClip* ClipRegistry::find(std::string_view name) const {
    for (const AudioClip& clip : clips_) {
        // Points at the stored clip itself, so a later add() of the same name changes what the
        // caller sees through it.
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace engine
