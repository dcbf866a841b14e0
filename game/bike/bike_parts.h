#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace game {

/// Calls `visit` with every rigid body of a bike: chassis, forks, wheels and the rider's parts.
template <class Visit>
void for_each_body(engine::Object& bike, Visit&& visit) {
    if (auto* body = bike.get_component<engine::RigidBody>()) visit(*body);
    for (engine::Object* child : bike.children()) for_each_body(*child, visit);
}

}  // namespace game
