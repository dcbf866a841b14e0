/*
 * Builds a stopgap menu screen: a camera showing a flat colour, a canvas with a title and a row of
 * level buttons, and the listeners that start a level. Registration hands the build function to
 * the scene list under the main menu's name and build index. A click passes its zero-based index
 * to one routine, which records the choice in a static field and in the preferences before it asks
 * for the level scene.
 */
#include "content/menu_placeholder/menu_placeholder.h"

#include <fmt/format.h>

#include <string>

#include "content/level_scene/level_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/menu/main_menu_game.h"
#include "game/prefs.h"

namespace content {

namespace {

using engine::ui::at;
using engine::ui::fill;
using engine::Vec4;

// The levels on offer: the first five, indices 0 to 4.
constexpr int offered_levels = 5;

const Vec4 night_colour{0.03f, 0.03f, 0.08f, 1.0f};
const Vec4 button_colour{0.55f, 0.16f, 0.12f, 0.95f};
const Vec4 title_colour{0.96f, 0.85f, 0.55f, 1.0f};

/// The level scene pauses all audio on its way here; the menu's start applies
/// the sound and music switches, which lifts that pause while either is on.
void apply_sound_switches(engine::Engine& engine) {
    auto* audio = engine.module<engine::AudioSystem>();
    // Without an audio module, or with both switches off, an existing pause stays; one switch on
    // is enough to lift it.
    if (!audio || !(game::sound_enabled(engine) || game::music_enabled(engine))) return;
    audio->set_listener_paused(false);
    audio->set_listener_volume(1.0f);
}

void choose_level(engine::Engine& engine, int index) {
    game::MainMenuGame::WhichLevelLoad = index;
    game::preferences(engine).set_int(game::keys::SaveLevelValue, index);
    engine.scenes().load(level_scene_name);
}

}  // namespace

void build_menu_placeholder(engine::Engine& engine) {
    apply_sound_switches(engine);
    engine::Object& view = engine.world().create("Main Camera");
    auto& camera = view.add_component<engine::Camera>();
    camera.set_clear(engine::CameraClear::solid_colour);
    camera.set_background_colour(night_colour);
    // An empty mask leaves the camera no layer to draw, so only the clear colour shows behind the
    // canvas.
    camera.set_culling_mask(0);

    engine::Object& root = engine::ui::canvas(engine.world(), "MainMenu Canvas").object();
    engine::ui::text(root, "Title", at({0.5f, 1}, {0, -170}, {1400, 160}), "NOCTURNE", 128.0f).set_colour(title_colour);
    engine::ui::text(root, "ComingSoon", at({0.5f, 0.5f}, {0, 160}, {1600, 160}),
                     "The main menu is on its way.\nUntil then, pick a level and ride.", 52.0f);
    for (int index = 0; index < offered_levels; ++index) {
        // Centres the row: five buttons get x values of -600, -300, 0, 300 and 600, and their
        // width of 240 leaves gaps of 60.
        const float x = (static_cast<float>(index) - 0.5f * static_cast<float>(offered_levels - 1)) * 300.0f;
        engine::Button& button = engine::ui::button(root, fmt::format("LevelButton{}", index + 1),
                                                    at({0.5f, 0.5f}, {x, -120}, {240, 180}), {},
                                                    fmt::format("LEVEL {}", index + 1));
        if (auto* look = button.object().get_component<engine::Image>()) look->set_colour(button_colour);
        // The index is copied because the loop variable is gone by the time of a click; the engine
        // is held by reference and must outlive the button.
        button.on_click().add_listener([&engine, index] { choose_level(engine, index); });
    }
}

void register_menu_placeholder(engine::Scenes& scenes) {
    scenes.add(std::string(main_menu_scene_name), main_menu_build_index, build_menu_placeholder);
}

}  // namespace content
