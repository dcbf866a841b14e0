#pragma once

#include <cstddef>

namespace engine {
class AudioSource;
class Object;
class World;
}  // namespace engine

/// Where a bike's sounds sit, for every class that plays, mutes or switches
/// them: the engine loop on the chassis (tag "Body") and the exhaust's rumble
/// on the bike's sixth child. The bike builder puts them there.
namespace game::bike_sounds {

/// The child of a bike's root that carries the exhaust's audio source.
inline constexpr std::size_t exhaust_child_index = 5;

/// The engine sound on the chassis of the first active bike in the scene, or null.
engine::AudioSource* first_bike_engine(const engine::World& world);
/// The engine sound on this chassis, or null.
engine::AudioSource* engine_of(const engine::Object& chassis);
/// The exhaust's rumble of this bike, or null.
engine::AudioSource* exhaust_of(const engine::Object& bike);
/// The first audio source in the bike's tree, depth first (the chassis's engine sound).
engine::AudioSource* first_in_tree(const engine::Object& bike);

}  // namespace game::bike_sounds
