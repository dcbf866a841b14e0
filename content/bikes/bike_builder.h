#pragma once

#include "content/bikes/bike_def.h"
#include "engine/core/template.h"

namespace engine {
class Engine;
class Object;
class PhysicsWorld;
}  // namespace engine

namespace content {

/// The bike template for a garage index (0 to 2): every copy is a fresh call of build_bike.
engine::Template bike_template(int index);

/// Builds a bike with its rider at the origin, wired to its controller. The
/// root's children, in order: 0 chassis (tagged "Body", engine sound), 1 front
/// fork, 2 rear fork, 3 front wheel, 4 rear wheel, 5 exhaust sound (off until
/// the level switches it on), 6 rider, 7 dirt spray.
engine::Object& build_bike(engine::Engine& engine, const BikeDef& def);

/// The game's layer rules at the start of a run: the rider's trigger, alone on
/// "IgnoreTriggerCollider", never touches the bike. The rider's parts are on
/// "Ragdoll", which the bike ignores only until a crash.
void configure_bike_layers(engine::PhysicsWorld& physics);

}  // namespace content
