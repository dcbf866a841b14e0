/*
 * Builds the menu's audio sources from one table and stores each in the controller field its row
 * names. A new sound needs a controller field and a row here, with no further wiring.
 */
#include "content/menu_scene/menu_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/menu/main_menu_game.h"

namespace content {

void add_menu_sounds(engine::Engine& engine, game::MainMenuGame& menu) {
    struct MenuSound {
        // Says which controller field receives the source, so the loop can assign it without a
        // case for each sound.
        engine::Ref<engine::AudioSource> game::MainMenuGame::*field;
        const char* name;
        const char* clip;
        float volume;
        bool loop;
    };
    const MenuSound every_sound[] = {
        {&game::MainMenuGame::NextBack, "NextBack", "trap_whoosh", 0.5f, false},
        {&game::MainMenuGame::TapSound, "TapSound", "button_tap", 0.8f, false},
        {&game::MainMenuGame::LobbySound, "LobbySound", "music_menu", 0.5f, true},
        {&game::MainMenuGame::BikeSelectSound, "BikeSelectSound", "checkpoint", 0.7f, false},
        {&game::MainMenuGame::ChangeBikeSound, "ChangeBikeSound", "trap_whoosh", 0.6f, false},
    };
    engine::Object& sounds = engine.world().create("Sounds");
    for (const MenuSound& wanted : every_sound) {
        // Fresh settings on each turn, so nothing carries over from the previous row and unset
        // options keep their defaults.
        engine::AudioSourceSettings settings;
        settings.clip = wanted.clip;
        settings.volume = wanted.volume;
        settings.loop = wanted.loop;
        // Each on its own object, so muting or stopping one never touches another.
        engine::Object& holder = engine.world().create(wanted.name, &sounds);
        menu.*wanted.field = &holder.add_component<engine::AudioSource>(settings);
    }
}

}  // namespace content
