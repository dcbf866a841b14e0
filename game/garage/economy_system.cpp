/*
 * Reads the stored coin balance every frame and shows it grouped, so changes made elsewhere appear
 * by themselves.
 */
#include "game/garage/economy_system.h"

#include "game/grouped_number.h"
#include "game/prefs.h"

namespace game {

void EconomySystem::on_create() {
    if (!Instance) Instance = this;
}

void EconomySystem::on_frame_step() {
    Coins = preferences(engine()).get_int(keys::Coins);
    if (engine::Text* text = CoinsText.get()) text->set_text(grouped(Coins));
}

}  // namespace game
