#pragma once

#include "engine/core/object.h"
#include "game/bike/bike_parts.h"

namespace game::ghost {

/// Calls `visit` with every object of a bike that the ghost follows: each one with a rigid body
/// (chassis, forks, wheels, the rider's parts), depth first, the order a ghost file keeps them in.
template <class Visit>
void for_each_part(engine::Object& bike, Visit&& visit) {
    for_each_body(bike, [&visit](engine::RigidBody& body) { visit(body.object()); });
}

/// The level clock of the level under way is running: a ghost's steps count from its start.
bool level_clock_running();

}  // namespace game::ghost
