#include "content/garage_scene/garage_scene.h"

#include <string>

#include "content/interface/key_focus.h"
#include "content/menu_scene/menu_scene.h"
#include "content/menu_scene/menu_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/garage/economy_system.h"
#include "game/garage/purchasing_selection.h"

namespace content {

void build_garage_scene(engine::Engine& engine) {
    engine::Object& controller = engine.world().create("PurchasingSelection");
    game::PurchasingSelection& garage = controller.add_component<game::PurchasingSelection>();
    // The garage opens on the bike that is always owned.
    garage.BikeMaterialNumber = 0;
    game::EconomySystem& economy = engine.world().create("EconomySystem").add_component<game::EconomySystem>();

    // The menu's pictures (arrows, padlock) and its desktop keys serve the garage as well.
    add_menu_sprites(engine);
    add_garage_sounds(engine, garage);
    add_garage_stand(engine, garage);
    engine::Canvas& canvas = engine::ui::canvas(engine.world(), "Garage Canvas", 0);
    garage.UICanvas = canvas.object();
    add_garage_panel(canvas.object(), garage, economy);
    add_garage_covers(canvas.object(), garage);
    add_key_focus(engine);
}

void register_garage_scene(engine::Scenes& scenes) {
    scenes.add(std::string(garage_scene_name), game::scenes::BikeSelection.build_index, build_garage_scene);
}

}  // namespace content
