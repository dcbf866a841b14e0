#pragma once

// Private: trigger and collision events from comparing each step's touching
// pairs of colliders with the previous step's.

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_types.h"

namespace engine::physics_detail {

/// Names colliders while they are in the world. A key is a slot and the
/// generation of that stay; a collider that leaves (or is rebuilt) gets a new
/// key when it comes back, so pairs of its earlier stay end without an exit.
class ColliderKeys {
public:
    std::uint64_t take(Collider& collider);
    void release(std::uint64_t key);
    /// The collider of a key, or null once that stay has ended.
    Collider* resolve(std::uint64_t key) const;

private:
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

class ContactTracker {
public:
    explicit ContactTracker(const ColliderKeys& keys);

    /// Reads the touching pairs out of the dispatcher's manifolds after a step.
    void collect(btCollisionDispatcher& dispatcher);
    /// Calls the behaviours: exits of triggers left, then enters. Callbacks may
    /// remove, deactivate or destroy anything: every event checks its keys.
    void deliver();
    /// Drops every contact, as if no step had been taken.
    void forget();

private:
    struct Contact {
        std::uint64_t key_a = 0;
        std::uint64_t key_b = 0;
        bool trigger = false;
        btVector3 point{0, 0, 0};
        /// From b towards a.
        btVector3 normal{0, 0, 0};
        /// Total impulse on a.
        btVector3 impulse{0, 0, 0};
        /// Velocity of b minus a's at the point, before the step.
        btVector3 relative_velocity{0, 0, 0};
        bool operator<(const Contact& other) const {
            return key_a != other.key_a ? key_a < other.key_a : key_b < other.key_b;
        }
        bool same_pair(const Contact& other) const { return key_a == other.key_a && key_b == other.key_b; }
    };

    void add(const btPersistentManifold& manifold);
    void deliver_enter(const Contact& contact);
    void deliver_exit(const Contact& contact);

    const ColliderKeys& keys_;
    std::vector<Contact> current_;
    std::vector<Contact> previous_;
    std::vector<Contact> exits_;
    std::vector<Contact> enters_;
};

}  // namespace engine::physics_detail
