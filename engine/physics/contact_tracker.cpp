/*
 * Turns Bullet's contact manifolds into enter and exit calls on behaviours. After a step, collect
 * builds a sorted list with one entry per touching pair of colliders, and deliver compares it with
 * the list of the step before to find which pairs began or ended. Contacts carry collider keys
 * instead of pointers, and a key is resolved again before each side is told, because handlers can
 * change the world in between. Each deliver needs a fresh collect before it, since it swaps the
 * two lists.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_state.h"

namespace engine::physics_detail {

namespace {

// Pre-step velocity of the side at a world point; zero for static colliders.
btVector3 velocity_at(const ProxyInfo& proxy, const btVector3& point) {
    // A follower has a body too but gets zero here: it is a trigger, and trigger events pass on no
    // velocity.
    if (!proxy.body || proxy.kind != ProxyKind::body) return {0, 0, 0};
    const BodyState* state = Access::state(*proxy.body);
    if (!state) return {0, 0, 0};
    const btVector3 arm = point - state->body->getCenterOfMassPosition();
    // Velocity of a point on a turning body is v + w x r: with no linear velocity, a spin of (0,
    // 0, 2) and an arm of (1, 0, 0) give (0, 2, 0).
    return state->velocity_before_step + state->angular_velocity_before_step.cross(arm);
}

template <class Hook>
void notify_object(Object& object, Hook&& hook) {
    // Handlers may add components: those join from the next event on.
    const auto& components = object.components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Tested just before each call, so a behaviour that an earlier handler switched off is
        // passed over, as are components that are not behaviours.
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour && behaviour->active_and_enabled()) hook(*behaviour);
    }
}

// The collider's own object, then the object of the body it moves with.
template <class Hook>
void notify_side(Collider& collider, Hook&& hook) {
    // The body is looked up before the first handler runs, so the event goes to the body the
    // collider had when it began. Comparing the objects keeps handlers from hearing it twice when
    // the collider sits on the body's own object.
    const ColliderState* state = Access::state(collider);
    RigidBody* body = state ? state->body : nullptr;
    Object& own = collider.object();
    notify_object(own, hook);
    if (body && body->alive() && &body->object() != &own) notify_object(body->object(), hook);
}

// Only a solid part of a body reports one; a follower's state also points at a body, but its
// binding differs.
RigidBody* body_of(const Collider& collider) {
    const ColliderState* state = Access::state(collider);
    return state && state->binding == Binding::part ? state->body : nullptr;
}

}  // namespace

// The slot index fills the high 32 bits and the generation the low 32. The first key from slot 0
// is 1, and slot 2 in its third stay gives 0x0000000200000003. Generations start at 1, which
// leaves 0 free to mean "out of the world".
std::uint64_t ColliderKeys::take(Collider& collider) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.collider = &collider;
    // Raised on every take, so keys from earlier stays in a reused slot stop matching.
    ++slot.generation;
    return (std::uint64_t(index) << 32) | slot.generation;
}

void ColliderKeys::release(std::uint64_t key) {
    const auto index = static_cast<std::uint32_t>(key >> 32);
    // A key from an earlier stay must not free the slot under its present holder. Key 0 ends here
    // as well, since a taken slot's generation is not 0.
    if (index >= slots_.size() || slots_[index].generation != static_cast<std::uint32_t>(key)) return;
    slots_[index].collider = nullptr;
    free_.push_back(index);
}

Collider* ColliderKeys::resolve(std::uint64_t key) const {
    const auto index = static_cast<std::uint32_t>(key >> 32);
    if (key == 0 || index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    // A released slot keeps its generation until it is taken again, but its collider is null, so
    // the old key gives null in either case.
    return slot.generation == static_cast<std::uint32_t>(key) ? slot.collider : nullptr;
}

// The keys are kept by reference and read during delivery, so they must outlive the tracker.
ContactTracker::ContactTracker(const ColliderKeys& keys) : keys_(keys) {
    // Room for a busy scene's pairs, so steps do not grow the lists one by one.
    constexpr std::size_t expected_pairs = 256;
    current_.reserve(expected_pairs);
    previous_.reserve(expected_pairs);
    exits_.reserve(expected_pairs);
    enters_.reserve(expected_pairs);
}

void ContactTracker::collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) add(*dispatcher.getManifoldByIndexInternal(i));
    // One entry per pair of colliders (a compound may touch through several manifolds).
    std::sort(current_.begin(), current_.end());
    // unique drops only neighbouring duplicates, so it depends on the sort above; deliver depends
    // on the same order.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Contact& a, const Contact& b) { return a.same_pair(b); }),
                   current_.end());
}

void ContactTracker::add(const btPersistentManifold& manifold) {
    const int points = manifold.getNumContacts();
    // Bullet can keep a manifold for a pair whose bounds overlap while nothing touches.
    if (points == 0) return;
    const ProxyInfo* proxy_a = proxy_of(manifold.getBody0());
    const ProxyInfo* proxy_b = proxy_of(manifold.getBody1());
    if (!proxy_a || !proxy_b) return;
    const bool trigger = proxy_a->trigger || proxy_b->trigger;
    int deepest = -1;
    btVector3 impulse(0, 0, 0);
    for (int j = 0; j < points; ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        // Summed ahead of the trigger test below, so every point counts. The normal points from B
        // to A, which makes this the impulse on A.
        impulse += point.m_normalWorldOnB * point.m_appliedImpulse;
        // Triggers count only real overlap, which gives exact enter and exit. A
        // solid point counts as soon as Bullet keeps it: the solver acts on it from
        // then on, so the contact begins with the step that meets the impact, and a
        // resting contact does not begin again whenever its depth crosses zero.
        if (trigger && point.getDistance() > 0) continue;
        // Distance is negative in overlap, so the smallest is the deepest: of 0.01, -0.02 and
        // -0.005 the second point wins. A solid pair with only the 0.01 point still picks it,
        // while a trigger pair skips it and leaves deepest at -1, which means no contact.
        if (deepest < 0 || point.getDistance() < manifold.getContactPoint(deepest).getDistance()) deepest = j;
    }
    if (deepest < 0) return;
    const btManifoldPoint& point = manifold.getContactPoint(deepest);
    Collider* collider_a = collider_at(*proxy_a, point.m_index0);
    Collider* collider_b = collider_at(*proxy_b, point.m_index1);
    if (!collider_a || !collider_b) return;
    const ColliderState* state_a = Access::state(*collider_a);
    const ColliderState* state_b = Access::state(*collider_b);
    if (!state_a || !state_b || state_a->key == 0 || state_b->key == 0) return;

    Contact contact;
    contact.key_a = state_a->key;
    contact.key_b = state_b->key;
    contact.trigger = trigger;
    contact.point = point.m_positionWorldOnB;
    contact.normal = point.m_normalWorldOnB;
    contact.impulse = impulse;
    contact.relative_velocity = velocity_at(*proxy_b, contact.point) - velocity_at(*proxy_a, contact.point);
    // Bullet may hand over the pair in either order, so the smaller key goes first to let the same
    // pair match from step to step. The vectors flip with it: keys 7 and 3 with normal (0, 1, 0)
    // become 3 and 7 with (0, -1, 0).
    if (contact.key_a > contact.key_b) {
        std::swap(contact.key_a, contact.key_b);
        contact.normal = -contact.normal;
        contact.impulse = -contact.impulse;
        contact.relative_velocity = -contact.relative_velocity;
    }
    current_.push_back(contact);
}

void ContactTracker::deliver() {
    exits_.clear();
    enters_.clear();
    // Both lists are sorted by pair: walk them side by side.
    auto now = current_.begin();
    auto before = previous_.begin();
    // With (1,2) and (1,5) before and (1,2) and (3,4) now, (1,2) advances both lists without an
    // event, (1,5) has ended and (3,4) is an enter.
    while (now != current_.end() || before != previous_.end()) {
        if (before == previous_.end() || (now != current_.end() && *now < *before)) {
            enters_.push_back(*now++);
        } else if (now == current_.end() || *before < *now) {
            // Solid pairs end silently; only triggers have an exit event.
            if (before->trigger) exits_.push_back(*before);
            ++before;
        } else {
            ++now;
            ++before;
        }
    }
    // Swapped before any handler runs. The events are copies in lists of their own, so they do not
    // depend on it.
    previous_.swap(current_);
    for (const Contact& contact : exits_) deliver_exit(contact);
    for (const Contact& contact : enters_) deliver_enter(contact);
}

// Pairs still touching at the next collect count as new and enter again, and no exits are sent for
// the dropped ones.
void ContactTracker::forget() {
    current_.clear();
    previous_.clear();
    exits_.clear();
    enters_.clear();
}

void ContactTracker::deliver_exit(const Contact& contact) {
    if (Collider* a = keys_.resolve(contact.key_a)) {
        if (Collider* b = keys_.resolve(contact.key_b)) notify_side(*a, [b](Behaviour& to) { to.on_trigger_exit(*b); });
    }
    // The first side's handlers may have taken either collider out.
    if (Collider* b = keys_.resolve(contact.key_b)) {
        if (Collider* a = keys_.resolve(contact.key_a)) notify_side(*b, [a](Behaviour& to) { to.on_trigger_exit(*a); });
    }
}

void ContactTracker::deliver_enter(const Contact& contact) {
    Collider* a = keys_.resolve(contact.key_a);
    Collider* b = keys_.resolve(contact.key_b);
    if (!a || !b) return;
    if (contact.trigger) {
        notify_side(*a, [b](Behaviour& to) { to.on_trigger_enter(*b); });
        // Handlers on the first side may have ended either stay, and then the second side is not
        // told.
        a = keys_.resolve(contact.key_a);
        b = keys_.resolve(contact.key_b);
        if (a && b) notify_side(*b, [a](Behaviour& to) { to.on_trigger_enter(*a); });
        return;
    }
    // The stored vectors already take a's view: the normal points from b towards a and the impulse
    // acts on a. The second side gets them negated, so (0, 1, 0) for a is (0, -1, 0) for b.
    Collision seen_by_a{.collider = b,
                        .rigid_body = body_of(*b),
                        .point = from_bt(contact.point),
                        .normal = from_bt(contact.normal),
                        .relative_velocity = from_bt(contact.relative_velocity),
                        .impulse = from_bt(contact.impulse)};
    notify_side(*a, [&seen_by_a](Behaviour& to) { to.on_collision_enter(seen_by_a); });
    a = keys_.resolve(contact.key_a);
    b = keys_.resolve(contact.key_b);
    if (!a || !b) return;
    Collision seen_by_b{.collider = a,
                        .rigid_body = body_of(*a),
                        .point = from_bt(contact.point),
                        .normal = -from_bt(contact.normal),
                        .relative_velocity = -from_bt(contact.relative_velocity),
                        .impulse = -from_bt(contact.impulse)};
    notify_side(*b, [&seen_by_b](Behaviour& to) { to.on_collision_enter(seen_by_b); });
}

}  // namespace engine::physics_detail
