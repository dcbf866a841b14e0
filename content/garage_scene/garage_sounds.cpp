/*
 * Creates the garage's audio sources from one table: each row pairs a PurchasingSelection field
 * with a clip, a volume and a loop flag, and a single loop builds the sources and stores a
 * reference to each in its field.
 */
#include "content/garage_scene/garage_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/garage/purchasing_selection.h"

namespace content {

void add_garage_sounds(engine::Engine& engine, game::PurchasingSelection& garage) {
    using G = game::PurchasingSelection;
    struct GarageSound {
        // Pointer to member: the row says which field of the garage to fill, and the loop applies
        // it with .* once the source exists.
        engine::Ref<engine::AudioSource> G::*field;
        const char* name;
        const char* clip;
        float volume;
        bool loop;
    };
    // Rows may share a clip, as trap_whoosh does at volumes 0.5 and 0.6, because each row gets its
    // own source.
    const GarageSound every_sound[] = {
        {&G::NextBack, "NextBack", "trap_whoosh", 0.5f, false},
        {&G::TapSound, "TapSound", "button_tap", 0.8f, false},
        {&G::LobbySound, "LobbySound", "music_menu", 0.5f, true},
        {&G::BikeSelectSound, "BikeSelectSound", "checkpoint", 0.7f, false},
        {&G::ChangeBikeSound, "ChangeBikeSound", "trap_whoosh", 0.6f, false},
        {&G::Arrow, "Arrow", "button_tap", 0.6f, false},
    };
    engine::Object& sounds = engine.world().create("Sounds");
    for (const GarageSound& wanted : every_sound) {
        engine::AudioSourceSettings settings;
        settings.clip = wanted.clip;
        settings.volume = wanted.volume;
        settings.loop = wanted.loop;
        // Each on its own object, so muting or stopping one never touches another.
        engine::Object& holder = engine.world().create(wanted.name, &sounds);
        garage.*wanted.field = &holder.add_component<engine::AudioSource>(settings);
    }
}

}  // namespace content
