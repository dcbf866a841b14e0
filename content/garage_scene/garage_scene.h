#pragma once

#include <string_view>

#include "game/scene_table.h"

namespace engine {
class Engine;
class Object;
class Scenes;
}  // namespace engine

namespace game {
class EconomySystem;
class PurchasingSelection;
}  // namespace game

namespace content {

inline constexpr std::string_view garage_scene_name = game::scenes::BikeSelection.name;
/// The garage shows the bikes the level scene can spawn.
inline constexpr int garage_bike_count = 3;

/// The garage in a lantern-lit graveyard: the bikes one at a time turning on a
/// stand behind the UI, the coin balance, the arrows, the price and buy
/// button, the free-coins offer, the switches, the pop-ups and the loading
/// screen, all handed to one PurchasingSelection.
void build_garage_scene(engine::Engine& engine);
void register_garage_scene(engine::Scenes& scenes);

// The parts of the scene, each wiring its share of the garage's fields.
/// The two cameras, the night around the stand and the bike models on it.
void add_garage_stand(engine::Engine& engine, game::PurchasingSelection& garage);
void add_garage_sounds(engine::Engine& engine, game::PurchasingSelection& garage);
/// The garage panel: balance, arrows, price, buy, continue, back, free coins and switches.
void add_garage_panel(engine::Object& canvas, game::PurchasingSelection& garage, game::EconomySystem& economy);
/// The pop-ups and the loading screen, over the panel.
void add_garage_covers(engine::Object& canvas, game::PurchasingSelection& garage);

}  // namespace content
