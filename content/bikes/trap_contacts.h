#pragma once

#include <initializer_list>

#include "engine/core/template.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

/// The blast a mine makes: a burst of fire and smoke that clears itself away after 2 s.
engine::Template mine_explosion_template();

/// Makes these bike parts feel the level's traps: each gets a game::CollideWith
/// with the mine explosion, so spikes, dead zones and mines crash the bike.
void add_trap_contacts(std::initializer_list<engine::Object*> parts);

}  // namespace content
