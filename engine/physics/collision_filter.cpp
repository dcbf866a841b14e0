/*
 * Decides which colliders may meet and what a contact between them feels like. OverlapFilter
 * judges whole Bullet objects when their bounds start to overlap, using the ProxyInfo of each. The
 * callbacks then work at a finer level: one applies the layer and ignored-pair tests to the
 * children of compounds, the other smooths box seams and sets friction and restitution on each new
 * contact point. The callbacks are process-wide globals, so they take the layers from the
 * colliders' own state instead of from a filter object.
 */
#include "engine/physics/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/box_seams.h"
#include "engine/physics/physics_state.h"

namespace engine::physics_detail {

namespace {

bool colliders_may_touch(const Collider& a, const Collider& b) {
    const ColliderState* state_a = Access::state(a);
    const ColliderState* state_b = Access::state(b);
    // A collider without state has no layer to test, so it touches nothing.
    if (!state_a || !state_b) return false;
    if (!state_a->layers.any_collide(CollisionLayers::bit(state_a->layer), CollisionLayers::bit(state_b->layer))) {
        return false;
    }
    return !state_a->layers.pair_ignored(a.serial(), b.serial());
}

// Children of compounds: each shape names its collider (shape_factory).
bool child_shapes_may_touch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const Collider*>(shape0->getUserPointer());
    const auto* b = static_cast<const Collider*>(shape1->getUserPointer());
    // The hook is global and also sees shapes that name no collider; those are let through.
    if (!a || !b) return true;
    return colliders_may_touch(*a, *b);
}

const Collider* collider_of(const btCollisionObjectWrapper* wrapper) {
    // A compound child or a single shape names its collider; a triangle of a
    // mesh is a temporary shape, so fall back to the mesh's object.
    if (const auto* named = static_cast<const Collider*>(wrapper->getCollisionShape()->getUserPointer())) return named;
    const ProxyInfo* proxy = proxy_of(wrapper->getCollisionObject());
    return proxy ? proxy->collider : nullptr;
}

bool on_contact_added(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                      const btCollisionObjectWrapper* wrapper1, int, int) {
    smooth_box_seam(point, wrapper0, wrapper1);
    const Collider* a = collider_of(wrapper0);
    const Collider* b = collider_of(wrapper1);
    if (a && b) {
        // Replaces the product Bullet forms by default: frictions of 0.6 and 0.2 give 0.4 here,
        // not 0.12.
        point.m_combinedFriction = btScalar(0.5f * (a->friction() + b->friction()));
        point.m_combinedRestitution = btScalar(0.5f * (a->bounciness() + b->bounciness()));
    }
    return false;
}

}  // namespace

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ProxyInfo* a = proxy_of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ProxyInfo* b = proxy_of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    // Objects without a body all hold null here, so null must not count as a shared body.
    if (a->body && a->body == b->body) return false;
    // Something must move under forces, or a trigger must ride on a body.
    const bool triggered = (a->trigger || b->trigger) && (a->body || b->body);
    // With nothing dynamic, a pair survives only if one side is a trigger and one has a body. A
    // trigger on a non-dynamic body therefore still meets a static collider.
    if (!a->dynamic && !b->dynamic && !triggered) return false;
    if (!layers_.any_collide(a->layers, b->layers)) return false;
    // Serials can be compared only when both objects stand for a single collider.
    if (a->collider && b->collider) return !layers_.pair_ignored(a->collider->serial(), b->collider->serial());
    return true;
}

void install_contact_callbacks() {
    gCompoundChildShapePairCallback = child_shapes_may_touch;
    gCompoundCompoundChildShapePairCallback = child_shapes_may_touch;
    gContactAddedCallback = on_contact_added;
}

}  // namespace engine::physics_detail
