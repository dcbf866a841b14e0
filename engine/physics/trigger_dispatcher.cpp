#include "engine/physics/trigger_dispatcher.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::physics_detail {

namespace {

bool is_trigger(const btCollisionObjectWrapper& side) { return !side.getCollisionObject()->hasContactResponse(); }

/// Whether two convex shapes overlap, margins included (as Bullet's contacts
/// count them), and where.
struct Overlap {
    bool found = false;
    btVector3 point_on_b{0, 0, 0};
    btVector3 normal_on_b{0, 1, 0};
    btScalar depth = 0;
};

Overlap overlap_of(const btConvexShape& a, const btTransform& pose_a, const btConvexShape& b,
                   const btTransform& pose_b) {
    Overlap overlap;
    btGjkEpaSolver2::sResults result;
    // The distance between the shapes' cores; their margins make up the rest.
    if (btGjkEpaSolver2::Distance(&a, pose_a, &b, pose_b, pose_b.getOrigin() - pose_a.getOrigin(), result)) {
        overlap.depth = result.distance - a.getMargin() - b.getMargin();
        overlap.found = overlap.depth <= 0;
        overlap.point_on_b = result.witnesses[1] + result.normal * b.getMargin();
        overlap.normal_on_b = result.normal;
        return overlap;
    }
    // The cores overlap; a failed search (a degenerate case) counts as overlap too, so no entry is missed.
    overlap.found = true;
    overlap.point_on_b = pose_b.getOrigin();
    return overlap;
}

/// Whether `inner` lies wholly inside the core of the box `outer` (the box less its margin, which
/// rounds its corners), a millimetre clear of every face: then they overlap, and no search need
/// say how deep. A part riding inside a large trigger is this case, step after step.
bool surely_inside(const btCollisionObjectWrapper& outer, const btCollisionObjectWrapper& inner) {
    if (outer.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto& box = *static_cast<const btBoxShape*>(outer.getCollisionShape());
    btVector3 min;
    btVector3 max;
    // Bounds in the box's own frame, which hold the shape whatever its turn.
    inner.getCollisionShape()->getAabb(outer.getWorldTransform().inverseTimes(inner.getWorldTransform()), min, max);
    const btScalar clearance(0.001);
    const btVector3 half = box.getHalfExtentsWithoutMargin() - btVector3(clearance, clearance, clearance);
    for (int axis = 0; axis < 3; ++axis) {
        if (min[axis] < -half[axis] || max[axis] > half[axis]) return false;
    }
    return true;
}

class TriggerOverlapAlgorithm final : public btCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper& body0,
                            const btCollisionObjectWrapper& body1)
        : btCollisionAlgorithm(info),
          manifold_(m_dispatcher->getNewManifold(body0.getCollisionObject(), body1.getCollisionObject())) {}

    ~TriggerOverlapAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }
    TriggerOverlapAlgorithm(const TriggerOverlapAlgorithm&) = delete;
    TriggerOverlapAlgorithm& operator=(const TriggerOverlapAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        manifold_->clearManifold();
        Overlap overlap;
        if (surely_inside(*body0, *body1) || surely_inside(*body1, *body0)) {
            // Only that they overlap is read from a trigger's point, not where or how deep.
            overlap.found = true;
            overlap.point_on_b = body1->getWorldTransform().getOrigin();
        } else {
            overlap = overlap_of(*static_cast<const btConvexShape*>(body0->getCollisionShape()), body0->getWorldTransform(),
                                 *static_cast<const btConvexShape*>(body1->getCollisionShape()),
                                 body1->getWorldTransform());
        }
        if (!overlap.found) return;
        result->setPersistentManifold(manifold_);
        result->addContactPoint(overlap.normal_on_b, overlap.point_on_b, overlap.depth);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

private:
    btPersistentManifold* manifold_;
};

}  // namespace

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* shared_manifold,
                                                       ebtDispatcherQueryType query) {
    const bool overlap_only = query == BT_CONTACT_POINT_ALGORITHMS && (is_trigger(*body0) || is_trigger(*body1)) &&
                              body0->getCollisionShape()->isConvex() && body1->getCollisionShape()->isConvex();
    if (!overlap_only) return btCollisionDispatcher::findAlgorithm(body0, body1, shared_manifold, query);
    btCollisionAlgorithmConstructionInfo info(this, -1);
    void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(info, *body0, *body1);
}

}  // namespace engine::physics_detail
