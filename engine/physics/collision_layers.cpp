/*
 * Stores which layers collide and which collider pairs ignore each other. The layer matrix is one
 * bit mask per layer, changed on both sides at once so the order of a query does not matter.
 * Ignored pairs live in a sorted list, which is the master copy, and in a hash table built from it
 * for fast lookups; each change to the list must be followed by index_pairs.
 */
#include "engine/physics/collision_layers.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

std::pair<std::uint64_t, std::uint64_t> ordered(std::uint64_t a, std::uint64_t b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

CollisionLayers::CollisionLayers() {
    collides_.fill(all);
    names_[default_layer] = "Default";
    names_[ignore_raycast_layer] = "Ignore Raycast";
    // The layers this project's bike and rider use.
    names_[8] = "Motorcycle";
    names_[9] = "Ragdoll";
    names_[10] = "IgnoreTriggerCollider";
}

int CollisionLayers::from_name(std::string_view name) const {
    // Unnamed layers hold an empty name, so an empty search would otherwise find layer 1 in the
    // default setup.
    if (name.empty()) return -1;
    for (int layer = 0; layer < count; ++layer) {
        if (names_[layer] == name) return layer;
    }
    return -1;
}

const std::string& CollisionLayers::name(int layer) const {
    static const std::string none;
    return valid(layer) ? names_[layer] : none;
}

void CollisionLayers::set_name(int layer, std::string name) {
    if (valid(layer)) names_[layer] = std::move(name);
}

void CollisionLayers::ignore(int a, int b, bool ignore) {
    if (!valid(a) || !valid(b)) return;
    if (ignore) {
        collides_[a] &= ~bit(b);
        collides_[b] &= ~bit(a);
    } else {
        collides_[a] |= bit(b);
        collides_[b] |= bit(a);
    }
}

bool CollisionLayers::ignored(int a, int b) const {
    if (!valid(a) || !valid(b)) return false;
    return (collides_[a] & bit(b)) == 0;
}

void CollisionLayers::ignore_pair(std::uint64_t a, std::uint64_t b, bool ignore) {
    const auto pair = ordered(a, b);
    const auto at = std::lower_bound(ignored_pairs_.begin(), ignored_pairs_.end(), pair);
    const bool present = at != ignored_pairs_.end() && *at == pair;
    // Repeating a request changes nothing and skips the rebuild; past this point `at` is either
    // the insertion place or the pair itself.
    if (ignore == present) return;
    if (ignore) {
        ignored_pairs_.insert(at, pair);
    } else {
        ignored_pairs_.erase(at);
    }
    index_pairs();
}

void CollisionLayers::forget(std::uint64_t serial) {
    const auto names = [serial](const auto& pair) { return pair.first == serial || pair.second == serial; };
    if (std::erase_if(ignored_pairs_, names) > 0) index_pairs();
}

void CollisionLayers::index_pairs() {
    // The size is a power of two because probing wraps with a mask, and exceeds twice the pair
    // count, so a search always reaches a free slot: 3 pairs give bit_ceil(7) = 8 slots, and none
    // give 1.
    pair_slots_.assign(std::bit_ceil(2 * ignored_pairs_.size() + 1), free_slot);
    for (const SerialPair& pair : ignored_pairs_) {
        std::size_t slot = slot_of(pair);
        while (pair_slots_[slot] != free_slot) slot = (slot + 1) & (pair_slots_.size() - 1);
        pair_slots_[slot] = pair;
    }
}

}  // namespace engine
