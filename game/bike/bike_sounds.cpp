/*
 * Finds a bike's audio sources by tag, by child position or by a search through its tree. The
 * pointers are borrowed and may be null, so callers test them before use.
 */
#include "game/bike/bike_sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game::bike_sounds {

engine::AudioSource* first_bike_engine(const engine::World& world) {
    const engine::Object* chassis = world.find_with_tag("Body");
    return chassis ? engine_of(*chassis) : nullptr;
}

engine::AudioSource* engine_of(const engine::Object& chassis) { return chassis.get_component<engine::AudioSource>(); }

engine::AudioSource* exhaust_of(const engine::Object& bike) {
    // Depends on the order of the root's children: one inserted before the exhaust would shift it
    // away from this index.
    const engine::Object* exhaust = bike.child(exhaust_child_index);
    return exhaust ? exhaust->get_component<engine::AudioSource>() : nullptr;
}

engine::AudioSource* first_in_tree(const engine::Object& bike) {
    return bike.get_component_in_children<engine::AudioSource>();
}

}  // namespace game::bike_sounds
