#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The 32 named layers, the global matrix of which layers collide, and the
/// pairs of colliders told to ignore each other (named by component serial).
/// Every layer collides with every other until told otherwise.
class CollisionLayers {
public:
    static constexpr int count = 32;
    static constexpr int default_layer = 0;
    static constexpr int ignore_raycast_layer = 2;
    static constexpr std::uint32_t all = 0xffffffffu;

    CollisionLayers();

    /// The layer with this name, or -1.
    int from_name(std::string_view name) const;
    /// The name of a layer; empty for an unnamed or out-of-range one.
    const std::string& name(int layer) const;
    void set_name(int layer, std::string name);

    void ignore(int a, int b, bool ignore);
    bool ignored(int a, int b) const;
    /// Whether any layer in `a` collides with any layer in `b` (bit sets).
    bool any_collide(std::uint32_t a, std::uint32_t b) const {
        // Only a's set bits: the broadphase asks this for every pair of bounds that meet, every step.
        for (; a != 0; a &= a - 1) {
            if (collides_[std::countr_zero(a)] & b) return true;
        }
        return false;
    }

    void ignore_pair(std::uint64_t a, std::uint64_t b, bool ignore);
    bool pair_ignored(std::uint64_t a, std::uint64_t b) const {
        if (pair_slots_.empty()) return false;
        const SerialPair pair = a < b ? SerialPair{a, b} : SerialPair{b, a};
        for (std::size_t slot = slot_of(pair);; slot = (slot + 1) & (pair_slots_.size() - 1)) {
            if (pair_slots_[slot] == pair) return true;
            if (pair_slots_[slot] == free_slot) return false;
        }
    }
    /// Drops every pair that names this serial (its collider is gone).
    void forget(std::uint64_t serial);

    static bool valid(int layer) { return layer >= 0 && layer < count; }
    static std::uint32_t bit(int layer) { return valid(layer) ? 1u << layer : 0u; }

private:
    using SerialPair = std::pair<std::uint64_t, std::uint64_t>;
    /// A free slot of the table: no serial comes near it.
    static constexpr SerialPair free_slot{~std::uint64_t{0}, ~std::uint64_t{0}};

    /// Makes the table again from the list (pairs change rarely).
    void index_pairs();
    std::size_t slot_of(const SerialPair& pair) const {
        const std::uint64_t mixed = pair.first * 0x9e3779b97f4a7c15ull ^ pair.second * 0xc2b2ae3d27d4eb4full;
        return static_cast<std::size_t>(mixed >> 32) & (pair_slots_.size() - 1);
    }

    std::array<std::string, count> names_;
    std::array<std::uint32_t, count> collides_;
    // Sorted, each pair with its smaller serial first.
    std::vector<SerialPair> ignored_pairs_;
    // The same pairs hashed, open addressing, at most half full: the broadphase asks about every
    // pair of bounds that meet, every step, and the bike's parts and its rider's limbs, which each
    // ignore some others, meet all the time.
    std::vector<SerialPair> pair_slots_;
};

}  // namespace engine
