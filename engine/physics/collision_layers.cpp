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

bool CollisionLayers::any_collide(std::uint32_t a, std::uint32_t b) const {
    // Only a's set bits: the broadphase asks this for every pair of bounds that meet, every step.
    for (; a != 0; a &= a - 1) {
        if (collides_[std::countr_zero(a)] & b) return true;
    }
    return false;
}

void CollisionLayers::ignore_pair(std::uint64_t a, std::uint64_t b, bool ignore) {
    const auto pair = ordered(a, b);
    const auto at = std::lower_bound(ignored_pairs_.begin(), ignored_pairs_.end(), pair);
    const bool present = at != ignored_pairs_.end() && *at == pair;
    if (ignore && !present) ignored_pairs_.insert(at, pair);
    if (!ignore && present) ignored_pairs_.erase(at);
}

bool CollisionLayers::pair_ignored(std::uint64_t a, std::uint64_t b) const {
    if (ignored_pairs_.empty()) return false;
    return std::binary_search(ignored_pairs_.begin(), ignored_pairs_.end(), ordered(a, b));
}

void CollisionLayers::forget(std::uint64_t serial) {
    std::erase_if(ignored_pairs_, [serial](const auto& pair) { return pair.first == serial || pair.second == serial; });
}

}  // namespace engine
