#include "engine/physics/ray_query.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_state.h"

namespace engine::physics_detail {

namespace {

/// Whether Bullet's cast from `from` surely misses the object: a ray from a
/// sphere's very centre. Its closest-point search then finds the two points
/// at one place, which gives it no direction and no hit, wherever the ray goes.
bool starts_at_sphere_centre(const btCollisionObject& object, const btVector3& from) {
    if (object.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    const btVector3& centre = object.getWorldTransform().getOrigin();
    return centre.x() == from.x() && centre.y() == from.y() && centre.z() == from.z();
}

/// Whether the segment surely passes by the bounds. Bullet's broadphase hands on every object whose
/// loosened tree volume the ray meets; the proxy's own bounds hold its shape (or are wider), and its
/// cast reports hits no further out than a millimetre, so the slack keeps every hit it could find.
bool misses_bounds(const btVector3& from, const btVector3& to, const btBroadphaseProxy& proxy) {
    const btVector3 delta = to - from;
    const btScalar slack = btScalar(0.01) + btScalar(1e-5) * delta.length();
    btScalar enter = 0;
    btScalar leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar low = proxy.m_aabbMin[axis] - slack;
        const btScalar high = proxy.m_aabbMax[axis] + slack;
        if (delta[axis] == 0) {
            if (from[axis] < low || from[axis] > high) return true;
            continue;
        }
        btScalar near = (low - from[axis]) / delta[axis];
        btScalar far = (high - from[axis]) / delta[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return true;
    }
    return false;
}

class ClosestHit final : public btCollisionWorld::RayResultCallback {
public:
    ClosestHit(const btVector3& from, const btVector3& to, std::uint32_t layer_mask, bool hit_triggers)
        : from_(from), to_(to), layer_mask_(layer_mask), hit_triggers_(hit_triggers) {
        // GJK finds the hit on curved shapes to a fraction of a millimetre; the
        // default caster can be off by several.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ProxyInfo* info = proxy_of(object);
        if (!info || (info->trigger && !hit_triggers_)) return false;
        if (info->collider && !on_mask(*info->collider)) return false;
        return !misses_bounds(from_, to_, *proxy) && !starts_at_sphere_centre(*object, from_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world_space) override {
        const ProxyInfo* info = proxy_of(result.m_collisionObject);
        // A compound reports its child in the triangle index.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = info ? collider_at(*info, child) : nullptr;
        if (!collider || !on_mask(*collider)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider_ = collider;
        normal_ = normal_in_world_space ? result.m_hitNormalLocal
                                        : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Collider* collider() const { return collider_; }
    const btVector3& normal() const { return normal_; }

private:
    // Queries read the layer as it is now, not as the last step saw it.
    bool on_mask(const Collider& collider) const {
        return (CollisionLayers::bit(collider.object().layer()) & layer_mask_) != 0;
    }

    btVector3 from_;
    btVector3 to_;
    std::uint32_t layer_mask_;
    bool hit_triggers_;
    Collider* collider_ = nullptr;
    btVector3 normal_{0, 0, 0};
};

}  // namespace

std::optional<RaycastHit> closest_hit(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                      float length, std::uint32_t layer_mask, bool hit_triggers) {
    ClosestHit callback(from, to, layer_mask, hit_triggers);
    world.rayTest(from, to, callback);
    Collider* collider = callback.collider();
    if (!collider) return std::nullopt;
    const ColliderState* state = Access::state(*collider);
    const float fraction = float(callback.m_closestHitFraction);
    RaycastHit hit;
    hit.collider = collider;
    hit.object = &collider->object();
    hit.rigid_body = state->binding == Binding::part || state->binding == Binding::follower ? state->body : nullptr;
    hit.point = from_bt(from.lerp(to, btScalar(fraction)));
    const btVector3& normal = callback.normal();
    hit.normal = normal.length2() > 0 ? from_bt(normal.normalized()) : Vec3(0.0f);
    hit.distance = fraction * length;
    return hit;
}

}  // namespace engine::physics_detail
